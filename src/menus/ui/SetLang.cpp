/*
 * Applies every Localize on its own object once, at start.
 */
#include "menus/ui/SetLang.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Localize.h"

void SetLang::Start() {
    for (Localize* text : gameObject()->GetComponents<Localize>())
        text->Apply();
}
