#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/vehicle/CarEngine.h"

/// Engine, gearbox and final drive of a vehicle.
///
/// Gears are numbered as the game reads them: 0 reverse, 1 neutral, 2 first,
/// 3 second, and so on; `gearRatios[g]` is gear g's ratio (negative for
/// reverse, 0 for neutral). How it works: every physics step CarDynamics
/// calls `Step` with the throttle, the clutch pedal and the driven wheels'
/// speed. Below the speed at which the engine would turn at `launchRpm` the
/// clutch (or torque converter) slips: the engine revs towards `launchRpm`
/// with the throttle and passes its torque on. Above it the engine is
/// coupled to the wheels. An automatic box shifts up past `shiftUpRpm` and
/// down below `shiftDownRpm` among the forward gears; every shift cuts the
/// drive for `shiftSeconds`. Events tell the game about shifts and about
/// the engine starting or stopping.
class Drivetrain : public Component {
public:
    static constexpr int kReverse = 0;
    static constexpr int kNeutral = 1;
    static constexpr int kFirst = 2;

    CarEngine engine;
    /// Ratio of each gear, indexed by gear number.
    std::vector<float> gearRatios{-3.5f, 0.0f, 3.5f, 2.1f, 1.45f, 1.1f, 0.9f};
    float finalDriveRatio = 3.9f;
    /// Share of the engine torque that reaches the wheels (0…1).
    float efficiency = 0.9f;
    bool automatic = true;
    float shiftUpRpm = 5500.0f;
    float shiftDownRpm = 2200.0f;
    float shiftSeconds = 0.25f;
    /// Engine speed the slipping clutch lets the engine reach at full throttle, rpm.
    float launchRpm = 2500.0f;

    /// Raised with the new gear when the gear changes (by request or by the
    /// automatic box).
    Event<int> gearChanged;
    /// Raised with the new state when the engine starts or stops.
    Event<bool> engineStateChanged;

    void Awake() override;

    int Gear() const { return gear_; }
    /// Selects a gear (clamped to the box); starts a shift when it changes.
    void SetGear(int gear);
    int GearCount() const { return static_cast<int>(gearRatios.size()); }
    /// Ratio from the engine to the wheels in the current gear (0 in neutral).
    float TotalRatio() const;

    bool EngineStarted() const { return engine.IsStarted(); }
    void SetEngineStarted(bool started);

    /// Engine speed, rpm.
    float Rpm() const { return rpm_; }
    /// Speed of the driven wheels' tyres over the ground, m/s (negative
    /// when rolling backwards).
    float WheelTyreSpeed() const { return wheelTyreSpeed_; }
    /// Engine torque of the last step, N·m, and the throttle share that
    /// made it (0…1).
    float EngineTorque() const { return engineTorque_; }
    float EngineLoad() const { return load_; }
    /// Power the engine gave in the last step, kW (never negative).
    float EnginePower() const;
    bool IsShifting() const { return shiftTimer_ > 0.0f; }

    /// One physics step: updates the engine speed and the gear and returns
    /// the total drive force at the driven wheels' contacts, N. `throttle`
    /// and `clutchPedal` are 0…1 (pedal 1 = disengaged); `wheelSpeed` is the
    /// driven wheels' ground speed (m/s) and `wheelRadius` their radius (m).
    /// Without fuel the engine stops.
    float Step(float stepSeconds, float throttle, float clutchPedal, float wheelSpeed,
               float wheelRadius, bool hasFuel);

private:
    float CoupledRpm(float wheelSpeed, float wheelRadius) const;
    float FreeRevTarget(float throttle) const;
    void RevTowards(float targetRpm, float stepSeconds);
    void AutoShift(float coupledRpm);

    int gear_ = kFirst;
    float rpm_ = 0.0f;
    float wheelTyreSpeed_ = 0.0f;
    float engineTorque_ = 0.0f;
    float load_ = 0.0f;
    float shiftTimer_ = 0.0f;
};
