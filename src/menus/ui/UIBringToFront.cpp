/*
 * Reorders its object among its siblings at every enabling.
 */
#include "menus/ui/UIBringToFront.h"

#include "platform/runtime/Transform.h"

void UIBringToFront::OnEnable() {
    transform().SetAsLastSibling();
}
