/*
 * Feeds the player's pedals, steering and direction to the drivetrain, holds the bus to its speed
 * limit and reports the gear to the HUD. `GetInput` supplies a step's values and `AfterDrive` runs
 * the governor, which may cut `_throttleInput` for the next read. `pedalThrottle_` remembers the
 * pedal itself, so the throttle can return once the bus has slowed.
 */
#include "vehicle/MobileCarController.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "hubs/HudEvents.h"
#include "persistence/GameSettings.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/Drivetrain.h"
#include "vehicle/detail/SteeringInput.h"

namespace sv = citybus::vehicle;

namespace {

/// Tilt: device acceleration × this gain is the steering.
constexpr float kTiltGain = 1.5f;
/// The governor acts in earnest only this far (display units) over the limit.
constexpr float kGovernorSlack = 2.0f;
/// Each whole this-many display units of excess is one gear down.
constexpr float kExcessPerGear = 10.0f;

/// The steering the player asks for this step, before speed narrows it.
float RequestedSteer(float steerValue, float deadZone) {
    // Only a steering setting of 0 uses the tilt; any other takes the controls' value as it is.
    if (GameSettings::GetInstance().GetSteeringValue() != 0) return steerValue;
    const glm::vec3 tilt = ::Input::Acceleration();
    // A machine without an accelerometer reports no acceleration at all: its
    // keys, game pad and on-screen controls steer instead of the tilt.
    if (tilt == glm::vec3(0.0f)) return steerValue;
    return sv::TiltSteer(tilt.x, kTiltGain, deadZone);
}

}  // namespace

void MobileCarController::GetInput(Input& input) {
    input.clutch = 0.0f;
    input.startEngine = false;
    input.handbrake = 0.0f;
    const Drivetrain* drivetrain = GetDrivetrain();
    const float tyreSpeed = drivetrain ? drivetrain->WheelTyreSpeed() : 0.0f;
    input.steer = sv::DampSteer(RequestedSteer(_steerValue, othersMinimumSteerValue), tyreSpeed);
    // `holdStill` overrides both pedals: no throttle and full brake.
    input.throttle = holdStill ? 0.0f : _throttleInput;
    input.brake = holdStill ? 1.0f : _handbrakeInput;
    // Without a drivetrain, the gear already in `input` serves as the starting point.
    const int gear = drivetrain ? drivetrain->Gear() : input.targetGear;
    input.targetGear = sv::TargetGear(gear, _direction, flag, flag2);
}

void MobileCarController::AfterDrive(float stepSeconds) {
    Govern(stepSeconds);
}

void MobileCarController::Govern(float stepSeconds) {
    const bool imperial = GameSettings::GetInstance().GetMetrics() == GameSettings::kImperial;
    speedFactor = imperial ? sv::kMphPerMps : sv::kKmhPerMps;
    Rigidbody* body = Body();
    if (!body) return;
    const glm::vec3 velocity = body->Velocity();
    const float speed = glm::length(velocity);
    // Updated before the limit check, so the speed in display units stays current even with no
    // limit set.
    realVelo = speed * speedFactor;
    if (maxSpeed <= 0.0f) return;
    // `maxSpeed` is in km/h whichever units are displayed: 72 km/h is 20 m/s. The excess is then
    // compared in display units.
    const float limitMps = maxSpeed / sv::kKmhPerMps;
    const float excess = realVelo - limitMps * speedFactor;
    if (excess <= kGovernorSlack) {
        // A small excess is cut straight back to the limit. Scaling the whole vector keeps the
        // direction of travel, and `speed` can't be zero here as it exceeds a positive limit.
        if (speed > limitMps) body->SetVelocity(velocity * (limitMps / speed));
        // Gives back the throttle that an earlier, larger excess took away, if the pedal is still
        // down.
        _throttleInput = pedalThrottle_;
        return;
    }
    deceleration = sv::GovernorDeceleration(excess);
    const float excessMps = excess / speedFactor;
    const float t = std::clamp((speed - excessMps) / deceleration * stepSeconds * 0.5f, 0.0f, 1.0f);
    const float slowed = speed + (excessMps - speed) * t;
    body->SetVelocity(velocity * (slowed / speed));
    // Only the effective throttle is cleared; `pedalThrottle_` keeps the player's press.
    _throttleInput = 0.0f;
    if (Drivetrain* drivetrain = GetDrivetrain();
        drivetrain && drivetrain->Gear() >= Drivetrain::kFirst) {
        // A started ten counts as a full one: an excess of 12 gives ceil(1.2) = 2 gears down, and
        // first gear is the floor.
        const int gearsDown = static_cast<int>(std::ceil(excess / kExcessPerGear));
        drivetrain->SetGear(std::max(Drivetrain::kFirst, drivetrain->Gear() - gearsDown));
    }
}

void MobileCarController::OnApplicationFocus(bool) {
    // Runs on gaining and on losing focus, so a control whose release was missed in between
    // doesn't stay pressed.
    _throttleInput = 0.0f;
    pedalThrottle_ = 0.0f;
    _steerValue = 0.0f;
    _handbrakeInput = 0.0f;
}

void MobileCarController::Start() {
    Drivetrain* drivetrain = GetDrivetrain();
    // A set `announced_` stops a second call from adding the listeners twice.
    if (!drivetrain || announced_) return;
    announced_ = drivetrain;
    ObjectPtr<MobileCarController> self(this);
    gearToken_ = drivetrain->gearChanged.AddListener([self](int) {
        if (self) self->AnnounceGear();
    });
    engineToken_ = drivetrain->engineStateChanged.AddListener([self](bool) {
        if (self) self->AnnounceGear();
    });
}

void MobileCarController::OnDestroy() {
    // Uses the drivetrain that issued the tokens, not whichever one `GetDrivetrain` would return
    // now.
    Drivetrain* drivetrain = announced_.Get();
    if (!drivetrain) return;
    drivetrain->gearChanged.RemoveListener(gearToken_);
    drivetrain->engineStateChanged.RemoveListener(engineToken_);
}

void MobileCarController::AnnounceGear() {
    const Drivetrain* drivetrain = announced_.Get();
    if (!drivetrain) return;
    std::string label = "-";
    if (drivetrain->EngineStarted()) {
        const int gear = drivetrain->Gear();
        // Drivetrain gear numbers sit one above the label, so gear 3 shows as "2"; with the engine
        // off the label stays "-".
        label = gear == Drivetrain::kReverse ? "R" : std::to_string(gear - 1);
    }
    if (HudEvents* hud = HudEvents::GetInstance()) hud->GearShift(label);
}

void MobileCarController::setThrottle() {
    // Both must be set: the drive step reads the first, and the governor restores it from the
    // second.
    _throttleInput = 1.0f;
    pedalThrottle_ = 1.0f;
}

void MobileCarController::unsetThrottle() {
    _throttleInput = 0.0f;
    pedalThrottle_ = 0.0f;
}

void MobileCarController::setGear(int gear) {
    if (Drivetrain* drivetrain = GetDrivetrain()) drivetrain->SetGear(gear);
}

void MobileCarController::setDirection(bool forward) {
    // Stored even without a drivetrain, as `GetInput` reads it when choosing the target gear.
    _direction = forward;
    Drivetrain* drivetrain = GetDrivetrain();
    if (!drivetrain) return;
    std::string label;
    if (forward) {
        drivetrain->SetGear(Drivetrain::kFirst);
        label = drivetrain->EngineStarted() ? "1" : "-";
    } else {
        drivetrain->SetGear(Drivetrain::kReverse);
        label = "R";
    }
    if (HudEvents* hud = HudEvents::GetInstance()) hud->GearShift(label);
}
