/*
 * The first marker to awaken sets the shared north; later ones are logged.
 */
#include "roads/CompasNorth.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"

void CompasNorth::Awake() {
    if (tr) {
        Debug::LogError(kSecondNorth);
        return;
    }
    tr = &transform();
}
