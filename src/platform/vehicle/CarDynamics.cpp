/*
 * Turns a controller's inputs into drive, brake and steering on a vehicle's wheels, one physics
 * step at a time. FixedUpdate first copies the last results of the RaycastVehicle into the Wheel
 * components, because the drivetrain reads ground speed from there, and ends by writing new
 * settings and forces the other way. In between, steering, gear and throttle are worked out from
 * inputs that have been cleaned of non-finite values. The wheel list, their mounts and their
 * static loads are cached, and are rebuilt by RefreshWheels or when the body's mass or centre
 * changes.
 */
#include "platform/vehicle/CarDynamics.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/FuelTank.h"
#include "platform/vehicle/Wheel.h"
#include "platform/vehicle/detail/WheelLoads.h"

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kAirDensity = 1.225f;  // kg/m³
constexpr float kGravity = 9.81f;
// Rolling resistance fades in over the first 0.3 m/s, so a vehicle at rest
// is not pushed to and fro.
constexpr float kRollingFadeSpeed = 0.3f;
// A spring may carry this many times its static load before it gives.
constexpr float kMaxLoadFactor = 10.0f;
// Wheels this close behind the foremost one belong to the front axle.
constexpr float kAxleTolerance = 0.3f;
// The animated steering trails the real one by about this long.
constexpr float kAnimationLagSeconds = 0.15f;

// Has to run before std::clamp, which hands a NaN straight through because its comparisons are
// false. An infinite value also becomes the fallback rather than the nearest limit.
float Finite(float value, float fallback = 0.0f) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

void CarDynamics::Awake() {
    body_ = GetComponent<Rigidbody>();
    raycast_ = GetComponent<RaycastVehicle>();
    // The wheels need a RaycastVehicle, so one is added when absent. The drivetrain and the tank
    // are optional and their pointers may stay null.
    if (!raycast_) raycast_ = gameObject()->AddComponent<RaycastVehicle>();
    drivetrain_ = GetComponent<Drivetrain>();
    tank_ = GetComponent<FuelTank>();
}

void CarDynamics::Start() {
    // The wheels may already have been taken by an earlier call or step. Taking them again would
    // derive the mounts from wheel objects that ReadWheelStates may have moved since.
    if (!wheelsTaken_) RefreshWheels();
}

Rigidbody* CarDynamics::Body() const {
    return body_.Get();
}
Drivetrain* CarDynamics::GetDrivetrain() const {
    return drivetrain_.Get();
}
FuelTank* CarDynamics::Tank() const {
    return tank_.Get();
}

void CarDynamics::RefreshWheels() {
    wheelsTaken_ = true;
    wheels_.clear();
    RaycastVehicle* raycast = raycast_.Get();
    if (!raycast) return;
    raycast->ClearWheels();
    const Transform& root = transform();
    for (Wheel* wheel : gameObject()->GetComponentsInChildren<Wheel>(true)) {
        const glm::vec3 centre = root.InverseTransformPoint(wheel->transform().Position());
        // The wheel object marks the wheel's centre at rest, so the mount lies the suspension
        // travel above it, in the vehicle's own space. A centre at height 0.5 with 0.2 of travel
        // gives a mount at 0.7.
        wheel->mountPoint_ = centre + glm::vec3(0.0f, wheel->suspensionTravel, 0.0f);
        RaycastVehicle::WheelSettings settings;
        settings.mountPoint = wheel->mountPoint_;
        wheel->raycastIndex_ = raycast->AddWheel(settings);
        wheels_.emplace_back(wheel);
    }
    // No real mass matches -1, so the next UpdateStaticLoads shares the weight out over the new
    // wheels.
    loadsForMass_ = -1.0f;
}

bool CarDynamics::Ready() {
    if (!body_ || !raycast_ || !body_->IsRegistered()) return false;
    if (!wheelsTaken_) RefreshWheels();
    return true;
}

CarController* CarDynamics::ActiveController() const {
    // Asked every physics step: the controllers below are looked up once,
    // inactive ones included, and filtered by their state each time.
    if (controllersVersion_ != GameObject::HierarchyVersion()) {
        controllers_.clear();
        for (CarController* candidate : gameObject()->GetComponentsInChildren<CarController>(true))
            controllers_.emplace_back(candidate);
        controllersVersion_ = GameObject::HierarchyVersion();
    }
    for (const ObjectPtr<CarController>& handle : controllers_) {
        CarController* candidate = handle.Get();
        // The mode and the enabled state are checked on each call since they can change without a
        // new lookup. If several controllers qualify, the first in the list drives.
        if (candidate && candidate->IsActiveAndEnabled() && candidate->Mode() == controller)
            return candidate;
    }
    return nullptr;
}

float CarDynamics::ForwardSpeed() const {
    const Rigidbody* body = body_.Get();
    return body ? glm::dot(body->Velocity(), transform().Forward()) : 0.0f;
}

float CarDynamics::FrontAxleSuspensionTravel() const {
    const Wheel* front = nullptr;
    for (const ObjectPtr<Wheel>& wheel : wheels_) {
        if (!wheel) continue;
        // A wheel replaces the current pick only when it is clearly further forward. With mounts
        // at z -3.0, 2.0 and 2.2, the second replaces the first, but the third stays within 0.3 of
        // it and is passed over.
        if (!front || wheel->mountPoint_.z > front->mountPoint_.z + kAxleTolerance)
            front = wheel.Get();
    }
    return front ? front->suspensionTravel : 0.0f;
}

void CarDynamics::ReadWheelStates() {
    const RaycastVehicle& raycast = *raycast_;
    for (const ObjectPtr<Wheel>& handle : wheels_) {
        Wheel* wheel = handle.Get();
        // Skips a wheel that was never added to the raycast vehicle or whose index lies beyond its
        // current wheels.
        if (!wheel || wheel->raycastIndex_ < 0 || wheel->raycastIndex_ >= raycast.WheelCount())
            continue;
        const RaycastVehicle::WheelState& state = raycast.GetWheelState(wheel->raycastIndex_);
        wheel->grounded_ = state.grounded;
        wheel->suspensionLength_ = state.suspensionLength;
        wheel->suspensionForce_ = state.suspensionForce;
        wheel->groundSpeed_ = state.forwardSpeed;
        wheel->skid_ = state.skid;
        // A disabled wheel, or one whose state has no suspension length, keeps its object where it
        // is.
        if (raycast.GetWheelSettings(wheel->raycastIndex_).enabled &&
            state.suspensionLength > 0.0f) {
            wheel->transform().SetPositionAndRotation(state.centre, state.rotation);
        }
    }
}

void CarDynamics::UpdateStaticLoads() {
    const Rigidbody& body = *body_;
    const glm::vec3 centre = body.CenterOfMass();
    // The shares depend on mass, centre and mounts only, so an unchanged body skips the work.
    if (body.Mass() == loadsForMass_ && centre == loadsForCentre_) return;
    loadsForMass_ = body.Mass();
    loadsForCentre_ = centre;
    std::vector<glm::vec3> points;
    for (const ObjectPtr<Wheel>& wheel : wheels_) {
        // A vanished wheel still contributes a point, which keeps the loads at the same indices as
        // wheels_.
        points.push_back(wheel ? wheel->mountPoint_ : glm::vec3(0.0f));
    }
    const std::vector<float> loads = WheelLoads::Share(points, centre, body.Mass() * kGravity);
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        if (wheels_[i]) wheels_[i]->staticLoad_ = loads[i];
    }
}

void CarDynamics::UpdateSteering(float target, float maxAngleDegrees, float stepSeconds) {
    target = std::clamp(Finite(target), -1.0f, 1.0f);
    const float step = steerSpeed * stepSeconds;
    // Moves towards the target by at most one step and never past it. At steerSpeed 2.5 and a step
    // of 0.02 s the limit is 0.05, so going from straight to full lock takes 20 steps, or 0.4 s.
    steering_ += std::clamp(target - steering_, -step, step);
    steerAngleDegrees_ = steering_ * std::max(Finite(maxAngleDegrees, maxSteeringAngle), 0.0f);
}

// Averages ground speed and radius over the active powered wheels. Without such a wheel both
// results are 0, so the division never sees a zero count.
float CarDynamics::DrivenWheelSpeed(float& radius) const {
    float speed = 0.0f;
    float radii = 0.0f;
    int count = 0;
    for (const ObjectPtr<Wheel>& wheel : wheels_) {
        if (!wheel || !wheel->powered || !wheel->IsActiveAndEnabled()) continue;
        speed += wheel->groundSpeed_;
        radii += wheel->radius;
        ++count;
    }
    radius = count ? radii / static_cast<float>(count) : 0.0f;
    return count ? speed / static_cast<float>(count) : 0.0f;
}

void CarDynamics::PushWheels(float brake, float handbrake, float driveForce) {
    RaycastVehicle& raycast = *raycast_;
    // Counted in a pass of its own because the first wheel's share already depends on the total.
    int powered = 0;
    for (const ObjectPtr<Wheel>& wheel : wheels_) {
        powered += (wheel && wheel->powered && wheel->IsActiveAndEnabled()) ? 1 : 0;
    }
    for (const ObjectPtr<Wheel>& handle : wheels_) {
        Wheel* wheel = handle.Get();
        if (!wheel) continue;
        RaycastVehicle::WheelSettings s;
        s.mountPoint = wheel->mountPoint_;
        // The lower bound also keeps the division of brake torque by radius below defined.
        s.radius = std::max(wheel->radius, 0.01f);
        s.stiffness = std::max(wheel->suspensionRate, 1.0f);
        // Pre-loaded for the wheel's share of the weight: at rest the centre
        // sits `suspensionTravel` below the mount.
        s.restLength = std::max(wheel->suspensionTravel, 0.0f) + wheel->staticLoad_ / s.stiffness;
        s.compressionDamping = std::max(wheel->bumpRate, 0.0f);
        s.reboundDamping = std::max(wheel->reboundRate, 0.0f);
        s.friction = std::max(wheel->grip, 0.0f);
        s.rollInfluence = std::clamp(wheel->rollInfluence, 0.0f, 1.0f);
        s.maxSuspensionForce = std::max(wheel->staticLoad_ * kMaxLoadFactor, 1000.0f);
        s.enabled = wheel->IsActiveAndEnabled();
        raycast.SetWheelSettings(wheel->raycastIndex_, s);

        const float brakeTorque = brake * wheel->brakeTorque + handbrake * wheel->handbrakeTorque;
        const float brakeForce = std::max(brakeTorque, 0.0f) / s.radius;
        // Braking wins over the throttle on a wheel given both.
        const float drive = (wheel->powered && s.enabled && powered > 0 && brakeForce <= 0.0f)
                                ? driveForce / static_cast<float>(powered)
                                : 0.0f;
        const float steer = wheel->steerable ? steerAngleDegrees_ * wheel->steerRatio : 0.0f;
        wheel->steerAngle_ = steer;
        raycast.SetWheelDrive(wheel->raycastIndex_, drive, brakeForce, steer * kDegToRad);
    }
}

void CarDynamics::ApplyResistance() {
    Rigidbody& body = *body_;
    const glm::vec3 velocity = body.Velocity();
    const float speed = glm::length(velocity);
    // Below this speed the direction is undefined, and dividing by a zero length would give NaN.
    if (speed < 1.0e-4f) return;
    const glm::vec3 direction = velocity / speed;
    const float rolling =
        rollingResistance * body.Mass() * kGravity * std::min(speed / kRollingFadeSpeed, 1.0f);
    // Drag grows with the square of speed: with a dragArea of 0.7 it is about 171 N at 20 m/s.
    const float drag = 0.5f * kAirDensity * dragArea * speed * speed;
    body.AddForce(-direction * (rolling + drag));
}

CarInput CarDynamics::QueryInput(CarController* active) const {
    CarInput input;
    // Starting from the current gear means that a missing controller, or one that leaves the gear
    // alone, causes no shift.
    input.targetGear = drivetrain_ ? drivetrain_->Gear() : Drivetrain::kNeutral;
    input.maxSteerAngleDegrees = maxSteeringAngle;
    if (active) active->GetInput(input);
    // Steering is not cleaned here; UpdateSteering does that for both the target and the angle.
    input.throttle = std::clamp(Finite(input.throttle), 0.0f, 1.0f);
    input.brake = std::clamp(Finite(input.brake), 0.0f, 1.0f);
    input.handbrake = std::clamp(Finite(input.handbrake), 0.0f, 1.0f);
    input.clutch = std::clamp(Finite(input.clutch), 0.0f, 1.0f);
    return input;
}

void CarDynamics::ApplyEngineAndGear(const CarInput& input) {
    Drivetrain* drivetrain = drivetrain_.Get();
    if (!drivetrain) return;
    // A vehicle without a tank counts as having fuel.
    const bool fuel = !tank_ || !tank_->IsEmpty();
    if (input.startEngine && !drivetrain->EngineStarted() && fuel)
        drivetrain->SetEngineStarted(true);
    if (input.targetGear != drivetrain->Gear()) drivetrain->SetGear(input.targetGear);
}

float CarDynamics::StepDrivetrain(const CarInput& input, bool kinematic, float stepSeconds) {
    Drivetrain* drivetrain = drivetrain_.Get();
    if (!drivetrain) return 0.0f;
    float radius = 0.0f;
    const float wheelSpeed = DrivenWheelSpeed(radius);
    const bool fuel = !tank_ || !tank_->IsEmpty();
    // The drivetrain is stepped even for a kinematic body, with the throttle closed, and its drive
    // force is then discarded.
    const float throttle = kinematic ? 0.0f : input.throttle;
    const float drive =
        drivetrain->Step(stepSeconds, throttle, input.clutch, wheelSpeed, radius, fuel);
    return kinematic ? 0.0f : drive;
}

void CarDynamics::BurnFuel(float stepSeconds) {
    const Drivetrain* drivetrain = drivetrain_.Get();
    if (!tank_ || !drivetrain || !drivetrain->EngineStarted()) return;
    tank_->Consume(drivetrain->EnginePower(), stepSeconds);
}

void CarDynamics::HandBack(CarController& active, float stepSeconds) {
    active.steering_ = steering_;
    // Closes a fraction of the gap per step, about 0.13 at 0.02 s. The cap at 1 stops a long step
    // from overshooting.
    const float follow = std::min(1.0f, stepSeconds / kAnimationLagSeconds);
    active.animatedSteering_ += (steering_ - active.animatedSteering_) * follow;
    active.AfterDrive(stepSeconds);
}

void CarDynamics::FixedUpdate() {
    if (!Ready()) return;
    const float dt = Time::DeltaTime();
    ReadWheelStates();
    UpdateStaticLoads();
    CarController* active = ActiveController();
    const CarInput input = QueryInput(active);
    // The gear is set before StepDrivetrain so that the drive force uses it, and the steering is
    // updated before PushWheels, which sends the angle to the wheels.
    ApplyEngineAndGear(input);
    UpdateSteering(input.steer, input.maxSteerAngleDegrees, dt);
    const bool kinematic = body_->IsKinematic();
    const float drive = StepDrivetrain(input, kinematic, dt);
    PushWheels(input.brake, input.handbrake, drive);
    if (!kinematic) ApplyResistance();
    BurnFuel(dt);
    if (active) HandBack(*active, dt);
}
