/*
 * Keeps one number and shows it as a place along a bar. Presses and drags become a fraction of the
 * range, key and pad moves become a step, and these, like the public setters, end in `Set`, which
 * limits the value, stores it, lays out fill and handle and then tells listeners. `direction` only
 * matters where screen places or moves are translated, so the value itself knows nothing of it.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

float Slider::Clamped(float raw) const {
    // The limits may be given in either order, but `std::clamp` needs the low one first.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    // NaN would pass through `std::clamp` and then count as a change on every `Set`, as it never
    // equals itself.
    float clamped = std::isnan(raw) ? low : std::clamp(raw, low, high);
    if (wholeNumbers) clamped = std::round(clamped);
    return clamped;
}

void Slider::SetValue(float newValue) {
    Set(newValue, true);
}
void Slider::SetValueWithoutNotify(float newValue) {
    Set(newValue, false);
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    if (range == 0.0f) return 0.0f;
    // A falling range works too: from 10 to 0, the value 7 gives -3 / -10 = 0.3.
    return std::clamp((value() - minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::Set(float newValue, bool notify) {
    const float clamped = Clamped(newValue);
    // Compared before storing, and against `value()`, which applies the present limits to the old
    // number.
    const bool changed = clamped != value();
    value_ = clamped;
    // Runs even for an unchanged value, since the public limits or direction may have changed
    // since the last layout.
    UpdateVisuals();
    // Comes last so that listeners find the new value and layout in place.
    if (changed && notify) onValueChanged.Invoke(clamped);
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerButton::Left && IsInteractable()) FollowPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left && IsInteractable()) FollowPointer(eventData);
}

bool Slider::Vertical() const {
    return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::FollowPointer(const PointerEventData& eventData) {
    const RectTransform* bar = GetComponent<RectTransform>();
    if (!bar) return;
    const UIRect rect = bar->ScreenRect(eventData.screenSize);
    const int axis = Vertical() ? 1 : 0;
    const float length = rect.Size()[axis];
    if (length <= 0.0f) return;
    float fraction = std::clamp((eventData.position[axis] - rect.min[axis]) / length, 0.0f, 1.0f);
    // The fraction was measured from the left or bottom edge. On a bar 200 pixels wide starting at
    // x = 100, a pointer at 150 gives 0.25, or 0.75 when the slider runs right to left.
    if (Reversed()) fraction = 1.0f - fraction;
    SetNormalizedValue(fraction);
}

void Slider::UpdateVisuals() {
    const int axis = Vertical() ? 1 : 0;
    const float fraction = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin[axis] = Reversed() ? 1.0f - fraction : 0.0f;
        fill->anchorMax[axis] = Reversed() ? 1.0f : fraction;
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = Reversed() ? 1.0f - fraction : fraction;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

bool Slider::OnMove(MoveDirection move) {
    const bool along = Vertical() ? (move == MoveDirection::Up || move == MoveDirection::Down)
                                  : (move == MoveDirection::Left || move == MoveDirection::Right);
    // False tells `UINavigation::Navigate` that the move is free to shift the focus instead.
    if (!along || !IsInteractable()) return false;
    const bool towardsMax = move == MoveDirection::Right || move == MoveDirection::Up;
    // Right on a right-to-left slider lowers the value, since the sign follows the screen.
    const float sign = (towardsMax != Reversed()) ? 1.0f : -1.0f;
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * kKeyStepShare;
    SetValue(value() + sign * step);
    // True even at the end of the range, so pushing on does not make the focus jump away.
    return true;
}
