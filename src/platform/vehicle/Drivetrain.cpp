/*
 * Turns throttle, clutch pedal and wheel speed into a drive force, one physics step at a time.
 * Step compares the engine speed the wheels would impose with the one a slipping clutch allows,
 * and the higher decides whether the engine follows the wheels or revs by itself. The automatic
 * box acts after the torque is worked out, so a shift can cut the drive only from the next step
 * on. Gear and engine state change through SetGear and SetEngineStarted, which raise their events
 * only on a real change.
 */
#include "platform/vehicle/Drivetrain.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRpmPerRadPerSecond = 60.0f / (2.0f * 3.14159265358979f);
// How quickly a free-revving engine follows its target speed (1/s).
constexpr float kRevResponse = 4.0f;
// A stopped engine spins down at this rate (1/s).
constexpr float kSpinDown = 3.0f;

}  // namespace

void Drivetrain::Awake() {
    if (engine.IsStarted()) rpm_ = engine.idleRpm;
}

void Drivetrain::SetGear(int gear) {
    gear = std::clamp(gear, 0, std::max(GearCount() - 1, 0));
    if (gear == gear_) return;
    gear_ = gear;
    shiftTimer_ = shiftSeconds;
    gearChanged.Invoke(gear_);
}

float Drivetrain::TotalRatio() const {
    if (gear_ < 0 || gear_ >= GearCount()) return 0.0f;
    return gearRatios[static_cast<std::size_t>(gear_)] * finalDriveRatio;
}

void Drivetrain::SetEngineStarted(bool started) {
    if (started == engine.started_) return;
    engine.started_ = started;
    // An engine restarted while still spinning down keeps its speed if that is above idle.
    if (started) rpm_ = std::max(rpm_, engine.idleRpm);
    engineStateChanged.Invoke(started);
}

float Drivetrain::EnginePower() const {
    return std::max(engineTorque_, 0.0f) * rpm_ / kRpmPerRadPerSecond / 1000.0f;
}

float Drivetrain::CoupledRpm(float wheelSpeed, float wheelRadius) const {
    if (wheelRadius <= 0.0f) return 0.0f;
    // The absolute value gives a positive engine speed in reverse too. At 10 m/s, radius 0.5 m and
    // ratio 13.65 this is about 2607 rpm.
    return std::abs(wheelSpeed / wheelRadius * TotalRatio()) * kRpmPerRadPerSecond;
}

float Drivetrain::FreeRevTarget(float throttle) const {
    const float top = TotalRatio() == 0.0f ? engine.maxRpm : std::max(launchRpm, engine.idleRpm);
    return engine.idleRpm + (top - engine.idleRpm) * throttle;
}

void Drivetrain::RevTowards(float targetRpm, float stepSeconds) {
    // The cap at 1 keeps a step longer than 0.25 s from overshooting the target.
    rpm_ += (targetRpm - rpm_) * std::min(1.0f, kRevResponse * stepSeconds);
}

void Drivetrain::AutoShift(float coupledRpm) {
    if (!automatic || gear_ < kFirst || IsShifting()) return;
    // The wheels' speed must pass the threshold as well, so revving against a slipping clutch
    // causes no up-shift.
    if (rpm_ > shiftUpRpm && coupledRpm > shiftUpRpm && gear_ + 1 < GearCount()) {
        SetGear(gear_ + 1);
    } else if (coupledRpm < shiftDownRpm && gear_ > kFirst) {
        SetGear(gear_ - 1);
    }
}

float Drivetrain::Step(float stepSeconds, float throttle, float clutchPedal, float wheelSpeed,
                       float wheelRadius, bool hasFuel) {
    wheelTyreSpeed_ = wheelSpeed;
    if (!hasFuel) SetEngineStarted(false);
    shiftTimer_ = std::max(0.0f, shiftTimer_ - stepSeconds);
    // Cleared before the early return, so a stopped engine reports no torque or load.
    engineTorque_ = 0.0f;
    load_ = 0.0f;
    if (!engine.IsStarted()) {
        rpm_ -= rpm_ * std::min(1.0f, kSpinDown * stepSeconds);
        return 0.0f;
    }
    throttle = std::clamp(throttle, 0.0f, 1.0f);
    const float clutch = 1.0f - std::clamp(clutchPedal, 0.0f, 1.0f);
    // Taken before AutoShift may change the gear, so the force returned belongs to the gear that
    // made the torque.
    const float ratio = TotalRatio();
    const float coupledRpm = CoupledRpm(wheelSpeed, wheelRadius);
    const bool inGear = ratio != 0.0f && !IsShifting() && clutch > 0.0f;
    const float slipTarget = FreeRevTarget(throttle);
    float torque = 0.0f;
    if (inGear && coupledRpm >= slipTarget) {
        // Coupled: the wheels set the engine speed.
        rpm_ = coupledRpm;
        torque = engine.Torque(rpm_, throttle);
    } else {
        // Slipping or free: the engine revs with the throttle and, in gear,
        // passes on its torque (no creep with the throttle closed).
        RevTowards(slipTarget, stepSeconds);
        torque = inGear ? engine.MaxTorqueAt(rpm_) * throttle : 0.0f;
    }
    AutoShift(coupledRpm);
    engineTorque_ = torque;
    load_ = inGear ? throttle : 0.0f;
    if (!inGear || wheelRadius <= 0.0f) return 0.0f;
    return torque * clutch * ratio * efficiency / wheelRadius;
}
