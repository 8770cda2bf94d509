/*
 * Holds the last inputs an AI driver gave through Move and turns them into pedals and a gear each
 * time CarDynamics calls GetInput. The signed accel becomes throttle, brake or reverse depending
 * on the forward speed at that moment, so one Move call can brake first and reverse later.
 */
#include "platform/vehicle/AiCarController.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/Wheel.h"

namespace {
// Below this forward speed a negative accel means reverse, above it brake.
constexpr float kReverseBelowSpeed = 0.5f;
// Reversing is capped at this share of the top speed.
constexpr float kReverseSpeedShare = 0.3f;

// NaN and infinities become 0, not the nearest limit; std::clamp alone would let NaN through.
float Clamp(float value, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f;
}
}  // namespace

void AiCarController::Move(float steering, float accel, float footbrake, float handbrake) {
    steering_ = Clamp(steering, -1.0f, 1.0f);
    accel_ = Clamp(accel, -1.0f, 1.0f);
    footbrake_ = Clamp(footbrake, 0.0f, 1.0f);
    handbrake_ = Clamp(handbrake, 0.0f, 1.0f);
}

float AiCarController::CurrentSpeed() const {
    const CarDynamics* dynamics = Dynamics();
    return dynamics ? dynamics->ForwardSpeed() : 0.0f;
}

// Searches from the CarDynamics object, so wheels beside this controller's branch are found too.
std::vector<Wheel*> AiCarController::WheelColliders() const {
    const CarDynamics* dynamics = Dynamics();
    GameObject* root = dynamics ? dynamics->gameObject() : gameObject();
    return root->GetComponentsInChildren<Wheel>(true);
}

void AiCarController::SetWheelCollidersEnabled(bool enabled) {
    for (Wheel* wheel : WheelColliders())
        wheel->SetEnabled(enabled);
}

void AiCarController::GetInput(Input& input) {
    const float speed = CurrentSpeed();
    input.steer = steering_;
    input.maxSteerAngleDegrees = maximumSteeringAngle;
    input.brake = footbrake_;
    input.handbrake = handbrake_;
    if (accel_ > 0.0f) {
        if (input.targetGear < Drivetrain::kFirst) input.targetGear = Drivetrain::kFirst;
        input.throttle = speed < topSpeed ? accel_ : 0.0f;
    } else if (accel_ < 0.0f && speed > kReverseBelowSpeed) {
        input.brake = std::max(input.brake, -accel_);
    } else if (accel_ < 0.0f) {
        // With topSpeed 20 the reverse throttle is cut at 6 m/s. An accel of exactly 0 reaches no
        // branch and keeps the current gear.
        input.targetGear = Drivetrain::kReverse;
        input.throttle = -speed < topSpeed * kReverseSpeedShare ? -accel_ : 0.0f;
    }
}
