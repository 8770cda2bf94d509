#pragma once
#include "hubs/PedalTypes.h"
#include "platform/runtime/Component.h"
#include "platform/ui/PointerHandlers.h"

/// An on-screen pedal or steering button. Pressing it raises
/// `HudEvents.PedalPressed(type)`, releasing it `PedalReleased(type)`; the
/// selected bus turns them into throttle, brake and steering. The throttle
/// pedal's first press of a level starts it (`START` → `RUNNING`).
class Pedal : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    using PedalTypes = ::PedalTypes;

    PedalTypes type = PedalTypes::THROTTLE;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    /// Raises `HudEvents.SteerChanged(value)`; offered to slider bindings.
    void SteerChanged(int value);
    /// What a press and a release do.
    void PedalPressed();
    void PedalReleased();
};
