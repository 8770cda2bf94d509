/*
 * Records pointer and selection events as three flags and derives the visual state from them on
 * demand. No state is stored, so a change to the switch, the component or a group above shows at
 * the next query.
 */
#include "platform/ui/Selectable.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UIEventSystem.h"

bool Selectable::IsInteractable() const {
    // The group check walks the whole parent chain, so it comes last, after the cheaper tests.
    return interactable && IsActiveAndEnabled() && CanvasGroup::StateOf(*gameObject()).interactable;
}

Selectable::State Selectable::CurrentState() const {
    // The order is the priority: a selected control under the pointer is Highlighted, and Pressed
    // once held, but Disabled beats them all.
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    if (selected_) return State::Selected;
    return State::Normal;
}

glm::vec4 Selectable::CurrentTint() const {
    switch (CurrentState()) {
        case State::Normal:
            return colors.normalColor;
        case State::Highlighted:
            return colors.highlightedColor;
        case State::Pressed:
            return colors.pressedColor;
        case State::Selected:
            return colors.selectedColor;
        case State::Disabled:
            return colors.disabledColor;
    }
    return colors.normalColor;
}

void Selectable::Awake() {
    // A graphic assigned beforehand is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // Drops the pointer flags so that a control enabled again does not still look pressed or
    // hovered.
    pointerInside_ = false;
    pointerDown_ = false;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // Set before the interactable check, so a control that becomes interactable while held shows
    // Pressed at once.
    pointerDown_ = true;
    if (!IsInteractable()) return;
    if (UIEventSystem* events = UIEventSystem::Current()) {
        events->SetSelectedGameObject(gameObject(), &eventData);
    }
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}
void Selectable::OnSelect(PointerEventData*) {
    selected_ = true;
}
void Selectable::OnDeselect(PointerEventData*) {
    selected_ = false;
}
