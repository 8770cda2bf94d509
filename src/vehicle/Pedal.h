#pragma once
#include "platform/runtime/Component.h"
#include "platform/ui/PointerHandlers.h"

/// An on-screen pedal or steering button. Pressing it raises
/// `HudEvents.PedalPressed(type)`, releasing it `PedalReleased(type)`; the
/// selected bus turns them into throttle, brake and steering.
class Pedal : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class PedalTypes { THROTTLE = 0, BREAK = 1, LEFT = 2, RIGHT = 3 };

    PedalTypes type = PedalTypes::THROTTLE;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    /// Raises `HudEvents.SteerChanged(value)`; offered to slider bindings.
    void SteerChanged(int value);
    /// What a press and a release do (also used by the desktop controls).
    void PedalPressed();
    void PedalReleased();
};
