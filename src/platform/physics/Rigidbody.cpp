/*
 * Gives game code one interface to a body whether or not Bullet currently simulates it. Settings
 * are stored in the members first and then passed to WorldImpl if the body is registered.
 * Velocities live in one place at a time: in the Bullet body once it exists, in the members before
 * that. Forces and torques need a live dynamic body and are dropped otherwise. Position and
 * rotation go through the Transform, not through Bullet.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BodyBuilder.h"
#include "platform/physics/detail/WorldImpl.h"
#include "platform/runtime/GameObject.h"

namespace {

// Keeps the mass above zero, since Bullet treats a mass of 0 as immovable. SetMass(0) and
// SetMass(-5) both store 0.001.
constexpr float kMinimumMass = 0.001f;

// Returns null for an unregistered body or when no world exists, so callers can store a value and
// skip the physics side. It uses Find, so a body destroyed after its Engine does not bring up a
// new world.
WorldImpl* WorldOf(const Rigidbody& body) {
    if (!body.IsRegistered()) return nullptr;
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? &world->Impl() : nullptr;
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (WorldImpl* world = WorldOf(*this)) world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Instance().Impl().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (WorldImpl* world = WorldOf(*this)) world->RemoveBody(*this);
}

void Rigidbody::SetMass(float kilograms) {
    mass_ = std::max(kilograms, kMinimumMass);
    // Reported as a shape change because the inertia is computed from the mass;
    // BodyBuilder::ApplySettings covers just drag and gravity.
    if (WorldImpl* world = WorldOf(*this)) world->BodyShapeChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    if (WorldImpl* world = WorldOf(*this)) world->BodySettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    if (WorldImpl* world = WorldOf(*this)) world->BodySettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (WorldImpl* world = WorldOf(*this)) world->BodySettingsChanged(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Without this return, repeating SetKinematic(false) on a body not yet built would wipe the
    // velocity stored for its start.
    if (kinematic == isKinematic_) return;
    WorldImpl* world = WorldOf(*this);
    // The pose stays where game code last saw it.
    if (world) world->SyncTransforms();
    // Must be set before the rebuild: BodyBuilder reads it to choose the child shapes, the mass
    // and the starting motion.
    isKinematic_ = kinematic;
    if (!kinematic) {
        velocity_ = glm::vec3(0.0f);
        angularVelocity_ = glm::vec3(0.0f);
    }
    if (world) world->RebuildBodyNow(*this);
}

glm::vec3 Rigidbody::Velocity() const {
    WorldImpl* world = WorldOf(*this);
    const btRigidBody* body = world ? world->LiveBody(*this) : nullptr;
    return body ? ToGlm(body->getLinearVelocity()) : velocity_;
}

// Without a live body the value waits in velocity_, which BodyBuilder::CurrentMotion reads when it
// first builds the body. With one, the value goes straight to Bullet and velocity_ is left as it
// was.
void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    WorldImpl* world = WorldOf(*this);
    btRigidBody* body = world ? world->LiveBody(*this) : nullptr;
    if (!body) {
        velocity_ = velocity;
        return;
    }
    if (body->isStaticOrKinematicObject()) return;
    body->setLinearVelocity(ToBt(velocity));
    // Bullet does not move a sleeping body, so a new velocity would have no effect until something
    // else woke it.
    body->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    WorldImpl* world = WorldOf(*this);
    const btRigidBody* body = world ? world->LiveBody(*this) : nullptr;
    return body ? ToGlm(body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    WorldImpl* world = WorldOf(*this);
    btRigidBody* body = world ? world->LiveBody(*this) : nullptr;
    if (!body) {
        angularVelocity_ = angularVelocity;
        return;
    }
    if (body->isStaticOrKinematicObject()) return;
    body->setAngularVelocity(ToBt(angularVelocity));
    body->activate(true);
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    WorldImpl* world = WorldOf(*this);
    const btRigidBody* body = world ? world->LiveBody(*this) : nullptr;
    // Velocity at a point is v + ω × r, with r measured from the centre of mass. At rest but
    // spinning at (0, 2, 0) rad/s, a point 3 m ahead in z moves at (6, 0, 0) m/s.
    if (!body) return velocity_ + glm::cross(angularVelocity_, worldPoint - WorldCenterOfMass());
    // Despite its name, the Bullet call takes an offset from the centre of mass in world axes, so
    // no rotation is applied here.
    return ToGlm(body->getVelocityInLocalPoint(ToBt(worldPoint) - body->getCenterOfMassPosition()));
}

glm::vec3 Rigidbody::CenterOfMass() const {
    if (hasCustomCenterOfMass_) return customCenterOfMass_;
    WorldImpl* world = WorldOf(*this);
    if (!world || !world->LiveBody(*this)) return glm::vec3(0.0f);
    const Transform& t = transform();
    const RigidPose pose{t.Position(), t.Rotation()};
    // The proxy keeps the centre in metres relative to the object's position and rotation, without
    // scale. Going through world space brings the scale back in: under a scale of 2, a centre 1 m
    // up becomes 0.5 in local units.
    return t.InverseTransformPoint(pose.Apply(proxy_->centerOfMass));
}

void Rigidbody::SetCenterOfMass(const glm::vec3& localPoint) {
    hasCustomCenterOfMass_ = true;
    customCenterOfMass_ = localPoint;
    // The child shapes are placed relative to the centre of mass, so moving it means building the
    // compound again.
    if (WorldImpl* world = WorldOf(*this)) world->BodyShapeChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
    hasCustomCenterOfMass_ = false;
    if (WorldImpl* world = WorldOf(*this)) world->BodyShapeChanged(*this);
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
    WorldImpl* world = WorldOf(*this);
    const btRigidBody* body = world ? world->LiveBody(*this) : nullptr;
    if (body) return ToGlm(body->getCenterOfMassPosition());
    // The centre computed from colliders exists only in a built body; until then the object's
    // origin stands in for it.
    return transform().TransformPoint(hasCustomCenterOfMass_ ? customCenterOfMass_ : glm::vec3(0));
}

glm::vec3 Rigidbody::Position() const {
    return transform().Position();
}

glm::quat Rigidbody::Rotation() const {
    return transform().Rotation();
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    transform().SetPosition(position);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    transform().SetRotation(rotation);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    WorldImpl* world = WorldOf(*this);
    btRigidBody* body = world ? world->LiveBody(*this) : nullptr;
    // A force sent to a missing or kinematic body is lost, unlike a velocity, which is stored
    // until the body is built.
    if (!body || body->isStaticOrKinematicObject()) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first cancels it: 2 m/s² on 1000
            // kg is applied as 2000 N. VelocityChange does the same with an impulse.
            body->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body->applyCentralImpulse(f * mass_);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                                   ForceMode mode) {
    WorldImpl* world = WorldOf(*this);
    btRigidBody* body = world ? world->LiveBody(*this) : nullptr;
    if (!body || body->isStaticOrKinematicObject()) return;
    // Lever arm in world axes. A force through the centre of mass has a zero arm and causes no
    // spin.
    const btVector3 arm = ToBt(worldPoint) - body->getCenterOfMassPosition();
    // Scaling by the mass makes the linear part independent of it; the spin still depends on the
    // body's inertia.
    const float scale =
        (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) ? mass_ : 1.0f;
    const btVector3 f = ToBt(force) * scale;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        body->applyForce(f, arm);
    } else {
        body->applyImpulse(f, arm);
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    WorldImpl* world = WorldOf(*this);
    btRigidBody* body = world ? world->LiveBody(*this) : nullptr;
    if (!body || body->isStaticOrKinematicObject()) return;
    btVector3 t = ToBt(torque);
    // Accelerations ignore the inertia: scale by it so that they do.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Bullet multiplies a torque by the inverse world inertia, so multiplying by the inertia
        // here leaves the requested angular acceleration. The world tensor is used because the
        // torque is given in world axes.
        t = body->getInvInertiaTensorWorld().inverse() * t;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        body->applyTorque(t);
    } else {
        body->applyTorqueImpulse(t);
    }
    body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    WorldImpl* world = WorldOf(*this);
    const btRigidBody* body = world ? world->LiveBody(*this) : nullptr;
    // False for a kinematic or unbuilt body, so false does not mean that the body is being
    // simulated.
    return body && !body->isStaticOrKinematicObject() && !body->isActive();
}

void Rigidbody::WakeUp() {
    WorldImpl* world = WorldOf(*this);
    if (btRigidBody* body = world ? world->LiveBody(*this) : nullptr) body->activate(true);
}

void Rigidbody::Sleep() {
    WorldImpl* world = WorldOf(*this);
    btRigidBody* body = world ? world->LiveBody(*this) : nullptr;
    if (!body || body->isStaticOrKinematicObject()) return;
    // Cleared first so that the body starts from rest when it is woken, instead of resuming its
    // old motion.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::RebuildShape() {
    if (WorldImpl* world = WorldOf(*this)) world->RebuildBodyNow(*this);
}
