/*
 * Moves a content element inside a viewport by writing its anchored position. Drags and wheel
 * steps both end in SetContentOffset, which places the content, measures it on the screen and
 * corrects it. Pointers and bounds are in pixels but offsets are in units, so PixelsPerUnit
 * converts between them.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/detail/UILayoutMath.h"

glm::vec2 ScrollRect::contentOffset() const {
    const RectTransform* list = content.Get();
    return list ? list->anchoredPosition : glm::vec2(0.0f);
}

const RectTransform* ScrollRect::ViewportRect() const {
    if (const RectTransform* view = viewport.Get()) return view;
    return GetComponent<RectTransform>();
}

// Uses the scale of the content's parent space, since that is the space its anchored position is
// measured in.
glm::vec2 ScrollRect::PixelsPerUnit(const glm::vec2& screenSize) const {
    const RectTransform* list = content.Get();
    if (!list) return glm::vec2(1.0f);
    return citybus::ui::Resolve(*list->gameObject(), screenSize).parentMap.scale;
}

// Measures the content where it stands now, so a new offset must be written before this is called.
// The result is the shift, in units, that brings it back within bounds.
glm::vec2 ScrollRect::ClampCorrection(const glm::vec2& screenSize) const {
    const RectTransform* list = content.Get();
    const RectTransform* view = ViewportRect();
    if (!list || !view || movementType != MovementType::Clamped) return glm::vec2(0.0f);
    const UIRect shown = view->ScreenRect(screenSize);
    const UIRect all = list->ScreenRect(screenSize);
    glm::vec2 correction(0.0f);
    if (horizontal) {
        // With the viewport from 0 to 200, content 300 wide starting at 50 gets −50, and starting
        // at −150 it ends at 150 and gets +50.
        if (all.Width() <= shown.Width())
            correction.x = shown.min.x - all.min.x;
        else if (all.min.x > shown.min.x)
            correction.x = shown.min.x - all.min.x;
        else if (all.max.x < shown.max.x)
            correction.x = shown.max.x - all.max.x;
    }
    if (vertical) {
        // With y up, max.y is the top edge: short content is pinned there, and tall content is
        // checked there first.
        if (all.Height() <= shown.Height())
            correction.y = shown.max.y - all.max.y;
        else if (all.max.y < shown.max.y)
            correction.y = shown.max.y - all.max.y;
        else if (all.min.y > shown.min.y)
            correction.y = shown.min.y - all.min.y;
    }
    const glm::vec2 scale = PixelsPerUnit(screenSize);
    // A zero scale gives no shift on that axis instead of a division by zero.
    return {scale.x != 0.0f ? correction.x / scale.x : 0.0f,
            scale.y != 0.0f ? correction.y / scale.y : 0.0f};
}

void ScrollRect::SetContentOffset(const glm::vec2& offset, const glm::vec2& screenSize) {
    RectTransform* list = content.Get();
    if (!list) return;
    const glm::vec2 before = list->anchoredPosition;
    // An axis that is switched off keeps its present position.
    glm::vec2 target = before;
    if (horizontal) target.x = offset.x;
    if (vertical) target.y = offset.y;
    list->anchoredPosition = target;
    list->anchoredPosition += ClampCorrection(screenSize);
    // Compared after the correction, so a push that the clamp fully undoes raises no event.
    if (list->anchoredPosition != before) onValueChanged.Invoke(list->anchoredPosition);
}

void ScrollRect::SetContentOffset(const glm::vec2& offset) {
    SetContentOffset(offset, Input::ScreenSize());
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled()) return;
    dragging_ = true;
    dragStartOffset_ = contentOffset();
    // From the press, not from where the drag threshold was passed, so the
    // content stays under the finger.
    dragStartPointer_ = eventData.pressPosition;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !IsActiveAndEnabled()) return;
    // The offset is rebuilt from the start of the drag, not added up move by move, so movement
    // lost to the clamp does not build up. At scale 2, a pointer 30 pixels from the press shifts
    // the content 15 units.
    const glm::vec2 scale = PixelsPerUnit(eventData.screenSize);
    const glm::vec2 moved = eventData.position - dragStartPointer_;
    const glm::vec2 units{scale.x != 0.0f ? moved.x / scale.x : 0.0f,
                          scale.y != 0.0f ? moved.y / scale.y : 0.0f};
    SetContentOffset(dragStartOffset_ + units, eventData.screenSize);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled()) return;
    // Wheel away from the player shows what is above: the content moves down.
    glm::vec2 step = eventData.scrollDelta * scrollSensitivity;
    step.y = -step.y;
    // A list that scrolls only sideways takes the vertical wheel instead, with the sign already
    // turned: one notch away at sensitivity 20 moves the content 20 units left.
    if (!vertical && horizontal) step = {step.y, 0.0f};
    SetContentOffset(contentOffset() + step, eventData.screenSize);
}
