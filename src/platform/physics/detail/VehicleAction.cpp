#include "platform/physics/detail/VehicleAction.h"

#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/detail/PhysicsProxies.h"

namespace {
const btVector3 kWheelDown(0, -1, 0);
// Bullet derives the rolling direction as up × axle: (0,1,0) × (−1,0,0) = +z.
const btVector3 kWheelAxle(-1, 0, 0);

btRaycastVehicle::btVehicleTuning DefaultTuning() {
    return btRaycastVehicle::btVehicleTuning();
}
}  // namespace

VehicleAction::VehicleAction(btRigidBody* chassis, btVehicleRaycaster* raycaster)
    : btRaycastVehicle(DefaultTuning(), chassis, raycaster) {
    // Right, up and forward are the x, y and z axes, matching the wheel vectors above.
    setCoordinateSystem(0, 1, 2);
}

void VehicleAction::Simulate(btScalar stepSeconds) {
    if (getRigidBody()->isStaticOrKinematicObject() || m_wheelInfo.size() == 0) return;
    updateVehicle(stepSeconds);
}

void VehicleAction::Relayout(RaycastVehicle& vehicle) {
    m_wheelInfo.clear();
    bulletIndex_.assign(vehicle.wheels_.size(), -1);
    const btVehicleTuning tuning = DefaultTuning();
    for (std::size_t i = 0; i < vehicle.wheels_.size(); ++i) {
        const RaycastVehicle::WheelSettings& s = vehicle.wheels_[i].settings;
        if (!s.enabled) continue;
        bulletIndex_[i] = getNumWheels();
        SetAtRest(addWheel(ToBt(s.mountPoint), kWheelDown, kWheelAxle, s.restLength, s.radius,
                           tuning, false));
    }
    vehicle.layoutChanged_ = false;
}

void VehicleAction::SetAtRest(btWheelInfo& wheel) {
    // Bullet leaves a new wheel's ray results unset until its first cast,
    // which a kinematic chassis never makes: the wheel hangs at its rest
    // length, touching nothing, until then. (Read unset, they differ from
    // run to run and so did the wheels' poses.)
    btWheelInfo::RaycastInfo& ray = wheel.m_raycastInfo;
    ray.m_suspensionLength = wheel.m_suspensionRestLength1;
    ray.m_contactPointWS = ray.m_hardPointWS + ray.m_wheelDirectionWS * ray.m_suspensionLength;
    ray.m_contactNormalWS = -ray.m_wheelDirectionWS;
    ray.m_isInContact = false;
    ray.m_groundObject = nullptr;
    wheel.m_wheelsSuspensionForce = 0;
    wheel.m_suspensionRelativeVelocity = 0;
    wheel.m_clippedInvContactDotSuspension = 1;
    wheel.m_skidInfo = 1;
}

void VehicleAction::PushInputs(RaycastVehicle& vehicle, const BodyProxy& body, float stepSeconds) {
    // The loop compares enabled flags only while the sizes agree, so bulletIndex_ is not read past
    // its end.
    bool layout = vehicle.layoutChanged_ || bulletIndex_.size() != vehicle.wheels_.size();
    for (std::size_t i = 0; !layout && i < vehicle.wheels_.size(); ++i) {
        layout = (bulletIndex_[i] >= 0) != vehicle.wheels_[i].settings.enabled;
    }
    if (layout) Relayout(vehicle);
    const btScalar inverseMass = getRigidBody()->getInvMass();
    // A kinematic body has an inverse mass of 0; a mass of 1 then avoids dividing by zero below.
    const btScalar mass = inverseMass > 0 ? 1 / inverseMass : 1;
    bool wake = layout;
    for (std::size_t i = 0; i < vehicle.wheels_.size(); ++i) {
        if (bulletIndex_[i] < 0) continue;
        const RaycastVehicle::WheelSlot& slot = vehicle.wheels_[i];
        const RaycastVehicle::WheelSettings& s = slot.settings;
        btWheelInfo& w = m_wheelInfo[bulletIndex_[i]];
        // Bullet's chassis frame sits at the centre of mass.
        w.m_chassisConnectionPointCS = ToBt(s.mountPoint - body.centerOfMass);
        // A resting vehicle sleeps; driving, steering or a suspension change wakes it.
        wake = wake || slot.driveForce != 0.0f || w.m_steering != slot.steerRadians ||
               w.m_suspensionRestLength1 != s.restLength;
        w.m_suspensionRestLength1 = s.restLength;
        // The wheel may rise right up to its mount.
        w.m_maxSuspensionTravelCm = s.restLength * 100.0f;
        w.m_wheelsRadius = s.radius;
        // Bullet's spring and damper rates are per kilogram of the chassis.
        w.m_suspensionStiffness = s.stiffness / mass;
        w.m_wheelsDampingCompression = s.compressionDamping / mass;
        w.m_wheelsDampingRelaxation = s.reboundDamping / mass;
        w.m_frictionSlip = s.friction;
        w.m_rollInfluence = s.rollInfluence;
        w.m_maxSuspensionForce = s.maxSuspensionForce;
        w.m_steering = slot.steerRadians;
        // Bullet brakes only a wheel without drive force, by an impulse per step.
        w.m_engineForce = slot.driveForce;
        // A brake force of 3000 over a step of 0.02 s gives an impulse limit of 60.
        w.m_brake = slot.driveForce != 0.0f ? 0.0f : slot.brakeForce * stepSeconds;
    }
    if (wake) getRigidBody()->activate(true);
}

void VehicleAction::PullStates(RaycastVehicle& vehicle) {
    const btRigidBody& chassis = *getRigidBody();
    for (std::size_t i = 0; i < vehicle.wheels_.size(); ++i) {
        RaycastVehicle::WheelState& state = vehicle.wheels_[i].state;
        // A wheel added since the last PushInputs has no entry yet; like a disabled one, it gets a
        // default state.
        const int index = i < bulletIndex_.size() ? bulletIndex_[i] : -1;
        if (index < 0) {
            state = RaycastVehicle::WheelState{};
            continue;
        }
        const btWheelInfo& w = m_wheelInfo[index];
        // Updating the wheel's pose clears its contact flag: read it first.
        state.grounded = w.m_raycastInfo.m_isInContact;
        // False asks for the chassis pose the step has just produced instead of the interpolated
        // one of the motion state.
        updateWheelTransform(index, false);
        const btTransform& pose = getWheelTransformWS(index);
        state.suspensionLength = w.m_raycastInfo.m_suspensionLength;
        state.suspensionForce = state.grounded ? w.m_wheelsSuspensionForce : 0.0f;
        state.spinAngle = w.m_rotation;
        state.skid = w.m_skidInfo;
        state.centre = ToGlm(pose.getOrigin());
        state.rotation = ToGlm(pose.getRotation());
        state.contactPoint = ToGlm(w.m_raycastInfo.m_contactPointWS);
        state.contactNormal = ToGlm(w.m_raycastInfo.m_contactNormalWS);
        // A wheel in the air has no contact point, so its speed is taken at the suspension mount.
        const btVector3 at =
            state.grounded ? w.m_raycastInfo.m_contactPointWS : w.m_raycastInfo.m_hardPointWS;
        const btVector3 velocity =
            chassis.getVelocityInLocalPoint(at - chassis.getCenterOfMassPosition());
        // The wheel's pose spins with it; its rolling direction does not.
        const btMatrix3x3& basis = chassis.getWorldTransform().getBasis();
        // The chassis's z axis turned about its y axis by the steering angle. The speed along it
        // is negative when the wheel rolls backwards.
        const btVector3 forward =
            quatRotate(btQuaternion(basis.getColumn(1), w.m_steering), basis.getColumn(2));
        state.forwardSpeed = velocity.dot(forward);
    }
}
