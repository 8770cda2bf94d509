/*
 * Passes a click on the veil, with its screen position, to the popup if one is set.
 */
#include "menus/UITutorialMask.h"

#include "menus/UITutorialPopup.h"
#include "platform/ui/PointerEventData.h"

void UITutorialMask::OnPointerClick(PointerEventData& eventData) {
    if (UITutorialPopup* target = popup.Get()) target->Click(eventData.position);
}
