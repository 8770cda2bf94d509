/*
 * Raises onClick for left clicks only, and only while the button is interactable.
 */
#include "platform/ui/Button.h"

#include "platform/ui/PointerEventData.h"

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}
