#pragma once
#include "hubs/TurnDirections.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;
class MobileCarController;
class Vehicle;

/// An indicator button of the HUD, one per side. A click (its button, the
/// indicator stalk, the Q and E keys) raises `HudEvents.TurnLightClicked`;
/// both sides handle every click: a blinking side goes off, the clicked side
/// comes on — so the other side's click switches over in one event.
///
/// While on, the side blinks every `kBlinkSeconds` (a full period of twice
/// that): its HUD lamp `light` and the bus's lamps of that side together,
/// with the ticking loop of the side's sound group ("LeftTurnSignal",
/// "RightTurnSignal"). Like a real bus's stalk it cancels itself after a
/// turn: once the wheels have turned past `kTurnedSteering` since it came
/// on and are back within `kStraightSteering`, it goes off and raises
/// `HudEvents.TurnLightsOff`, which puts the stalk back in the middle.
class TurnLight : public Component {
public:
    using TurnDirections = ::TurnDirections;
    static constexpr float kBlinkSeconds = 0.35f;
    static constexpr float kTurnedSteering = 0.35f;
    static constexpr float kStraightSteering = 0.08f;

    TurnDirections direction = TurnDirections::LEFT;
    /// The HUD lamp, shown and hidden while blinking.
    ObjectPtr<GameObject> light;
    /// The side on, `NONE` when both are off.
    static inline TurnDirections _currentDirection = TurnDirections::NONE;
    /// An indicator is on.
    static inline bool _activated = false;
    bool _isActive = false;
    ObjectPtr<Vehicle> bus;
    ObjectPtr<MobileCarController> vehController;
    /// The largest steering seen since the side came on.
    float diff = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The button's click: raises `HudEvents.TurnLightClicked(direction)`.
    void OnClick();
    /// Handler of `HudEvents.OnTurnLightClickAction`.
    void TurnLightClicked(TurnDirections dir);
    /// One blink step: the lamps of an active side change over.
    void CheckLight();

private:
    void TakeBus();
    void SwitchOff();
    void ShowLamps(bool shown);
    void PlayTick() const;
    float Steering() const;
    float sinceBlink_ = 0.0f;
    bool lit_ = false;
    EventConnections connections_;
};
