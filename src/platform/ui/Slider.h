#pragma once
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/ui/Selectable.h"

class RectTransform;

/// A value picked along a bar (volumes, sensitivity). Pressing or dragging
/// on the slider's rectangle sets the value from the pointer's place along
/// it; `onValueChanged(value)` is raised whenever the value changes. The
/// slider keeps its fill and handle laid out: the fill's anchors span the
/// chosen part of the bar, the handle's anchors sit at its end.
class Slider : public Selectable,
               public IInitializePotentialDragHandler,
               public IDragHandler,
               public IMoveHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// Share of the range one key or pad step moves a slider that is not
    /// whole-numbered.
    static constexpr float kKeyStepShare = 0.1f;

    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Rounds the value to whole numbers.
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    /// Stretched along the bar up to the value (optional).
    ObjectPtr<RectTransform> fillRect;
    /// Placed at the value (optional).
    ObjectPtr<RectTransform> handleRect;
    Event<float> onValueChanged;

    /// The value, kept within min…max (and whole when asked).
    float value() const { return Clamped(value_); }
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    /// The value as a fraction 0…1 of the range (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    void Awake() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    /// The keys and the pad step a slider along its bar: a whole number at a
    /// time with `wholeNumbers`, else a tenth of the range.
    bool OnMove(MoveDirection direction) override;

private:
    float Clamped(float raw) const;
    void Set(float newValue, bool notify);
    void FollowPointer(const PointerEventData& eventData);
    void UpdateVisuals();
    bool Vertical() const;
    bool Reversed() const;

    float value_ = 0.0f;
};
