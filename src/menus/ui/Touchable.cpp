/*
 * Enables raycasts and empties the text once the base class has awoken.
 */
#include "menus/ui/Touchable.h"

void Touchable::Awake() {
    Text::Awake();
    raycastTarget = true;
    SetText("");
}
