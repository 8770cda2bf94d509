#pragma once
#include <cstdint>

#include "platform/runtime/ObjectPtr.h"
#include "platform/vehicle/CarController.h"

/// The bus's input controller: answers the vehicle physics' input query
/// every physics step from the values the HUD set (pedals, steering buttons,
/// the on-screen wheel, tilt, keyboard and game pad), and governs the bus's
/// top speed.
///
/// How it works. `GetInput` turns the held pedals into throttle and brake,
/// takes the steering from the steering source of the settings (tilt, or
/// the steering value), narrows it with speed — full authority standing,
/// only 0.1 at 100 km/h — and picks the gear of the drive direction. After
/// the wheels are driven, the governor holds the bus at `maxSpeed`.
class MobileCarController : public CarController {
public:
    /// Not consulted (the dead zone of another platform's tilt).
    float iOsMinimumSteerValue = 0.06f;
    /// Tilt dead zone.
    float othersMinimumSteerValue = 0.06f;
    /// 1 while the throttle is held.
    float _throttleInput = 0.0f;
    /// Not consulted.
    float _brakeInput = 0.0f;
    /// Set by `setSteerLeft(value)`; not consulted.
    float _steerLeftInput = 0.0f;
    float _steerRightInput = 0.0f;
    /// Steering asked for by buttons, keys or the on-screen wheel.
    float _steerValue = 0.0f;
    /// 1 while the brake pedal is held; the vehicle's brake input.
    float _handbrakeInput = 0.0f;
    /// true = forward, false = reverse.
    bool _direction = true;
    /// One-shot requests to shift one gear up / down, used by `GetInput`.
    bool flag = false;
    bool flag2 = false;

    /// Speed governor: top speed of the bus, km/h (0 or less: no governor).
    float maxSpeed = 0.0f;
    /// The bus's speed in display units, and the factor m/s → display units.
    float realVelo = 0.0f;
    float speedFactor = 3.6f;
    float deceleration = 0.0f;
    /// The bus stands for a stop (set by `Vehicle`): the pedals are answered
    /// with the brake, whatever is pressed.
    bool holdStill = false;

    CarDynamics::ControllerMode Mode() const override {
        return CarDynamics::ControllerMode::Mobile;
    }
    void GetInput(Input& input) override;
    void AfterDrive(float stepSeconds) override;
    void OnApplicationFocus(bool focused) override;
    /// Announces the drivetrain's shifts and engine starts and stops with
    /// `HudEvents.GearShift`, as `setDirection` does.
    void Start() override;
    void OnDestroy() override;

    void setThrottle();
    void unsetThrottle();
    void setHandBrake() { _handbrakeInput = 1.0f; }
    void unsetHandBrake() { _handbrakeInput = 0.0f; }
    void setSteerLeft() { _steerValue = -1.0f; }
    void setSteerRight() { _steerValue = 1.0f; }
    void unsetSteerLeft() { _steerValue = 0.0f; }
    void unsetSteerRight() { _steerValue = 0.0f; }
    void setSteerLeft(float value) { _steerLeftInput = value; }
    void setSteerValue(float value) { _steerValue = value; }
    float getSteerValue() const { return _steerValue; }
    /// The drivetrain's gear (0 reverse, 1 neutral, 2 first…).
    void setGear(int gear);
    /// Drive direction: forward selects first gear (label "1", or "-" with
    /// the engine off), reverse the reverse gear ("R"); announces the label
    /// with `HudEvents.GearShift`.
    void setDirection(bool forward);
    bool getDirection() const { return _direction; }

private:
    void Govern(float stepSeconds);
    void AnnounceGear();

    // What the pedal asks for, so the throttle comes back once the governor
    // has brought the bus under its top speed.
    float pedalThrottle_ = 0.0f;
    // The drivetrain whose events are announced, and the listener tokens.
    ObjectPtr<Drivetrain> announced_;
    std::uint64_t gearToken_ = 0;
    std::uint64_t engineToken_ = 0;
};
