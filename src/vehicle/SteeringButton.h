#pragma once
#include "hubs/TurnDirections.h"
#include "platform/runtime/Component.h"
#include "platform/ui/PointerHandlers.h"

/// An on-screen steering button of the button schemes: held, it turns the
/// wheel towards `direction` gradually (full lock within 5 s at most);
/// released, the wheel returns to the centre (`Controllers`' steering).
class SteeringButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    /// `LEFT` or `RIGHT`.
    TurnDirections direction = TurnDirections::LEFT;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    /// What a press and a release do.
    void Press();
    void Release();
};
