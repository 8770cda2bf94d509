/*
 * Builds the Bullet body of a Rigidbody from its solid colliders, and rebuilds it in place later.
 * Rebuild saves the motion, takes the body out of the world, selects the children, makes the
 * compound, applies mass, settings, material and pose, then adds the body back with its motion.
 * Bullet puts a body's origin at its centre of mass, while the Transform sits at the object's
 * origin; proxy.centerOfMass is the offset between the two, in metres along the object's axes. The
 * proxy owns the compound and the body and carries their state between rebuilds.
 */
#include "platform/physics/detail/BodyBuilder.h"

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsProxies.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"

namespace {

// A body without colliders carries this tiny stand-in (it touches nothing).
constexpr float kPlaceholderRadius = 0.05f;
// Inertia of a body without colliders: that of a 1 m sphere of its mass.
constexpr float kShapelessInertiaRadius = 0.5f;

// TransformPoint includes the object's scale, so the child's position relative to the unscaled
// object pose comes out in real metres.
RigidPose ChildPose(const ColliderProxy& child, const RigidPose& objectPose) {
    const Transform& t = child.collider->transform();
    const RigidPose world{t.TransformPoint(child.collider->Center()), t.Rotation()};
    return objectPose.Inverse() * world;
}

// Averages the child positions weighted by volume: volume 1 at x = 0 and volume 3 at x = 4 give 12
// / 4 = 3. With no children or no volume it returns the object's origin instead of dividing by
// zero.
glm::vec3 VolumeCentre(const std::vector<RigidPose>& poses,
                       const std::vector<ColliderProxy*>& children) {
    glm::vec3 sum(0.0f);
    float volume = 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        sum += poses[i].position * children[i]->volume;
        volume += children[i]->volume;
    }
    return volume > 0.0f ? sum / volume : glm::vec3(0.0f);
}

// Turns a point in scaled local units into metres in the object's pose frame, the reverse of the
// conversion in Rigidbody::CenterOfMass.
glm::vec3 CustomCentre(const Rigidbody& rb, const glm::vec3& local, const RigidPose& pose) {
    return pose.Inverse().Apply(rb.transform().TransformPoint(local));
}

// Solids that can be part of the compound: a mesh only on a kinematic body.
void SelectChildren(BodyProxy& proxy) {
    proxy.children.clear();
    const bool kinematic = proxy.rigidbody->IsKinematic();
    for (ColliderProxy* solid : proxy.solids) {
        const bool mesh = solid->collider->Type() == Collider::ShapeType::Mesh;
        // A solid with no shape is left out without a message, as the compound needs a real shape
        // for each child.
        solid->rejected = !solid->shape || (mesh && !kinematic);
        if (mesh && !kinematic) {
            Debug::LogError("A mesh collider on '" + solid->collider->gameObject()->name +
                            "' belongs to a dynamic body; it is left out of the body");
        }
        if (!solid->rejected) proxy.children.push_back(solid);
    }
}

std::unique_ptr<btCompoundShape> BuildCompound(BodyProxy& proxy, const RigidPose& objectPose) {
    std::vector<RigidPose> poses;
    for (ColliderProxy* child : proxy.children)
        poses.push_back(ChildPose(*child, objectPose));
    const Rigidbody& rb = *proxy.rigidbody;
    // With a custom centre, rb.CenterOfMass() returns the stored point and does not read the proxy
    // value being assigned here.
    proxy.centerOfMass = rb.HasCustomCenterOfMass()
                             ? CustomCentre(rb, rb.CenterOfMass(), objectPose)
                             : VolumeCentre(poses, proxy.children);
    auto compound =
        std::make_unique<btCompoundShape>(true, static_cast<int>(proxy.children.size()));
    const RigidPose toCentre{-proxy.centerOfMass, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    for (std::size_t i = 0; i < proxy.children.size(); ++i) {
        // Shifts the children so that the centre of mass lands on the compound's origin: with the
        // centre at x = 3, a child at x = 1 goes to x = -2. The compound keeps plain pointers, so
        // the colliders' shapes must outlive it.
        compound->addChildShape((toCentre * poses[i]).ToBullet(), proxy.children[i]->shape.get());
    }
    return compound;
}

btVector3 Inertia(const BodyProxy& proxy, btCollisionShape& shape) {
    const float mass = proxy.rigidbody->Mass();
    if (proxy.shapeless) {
        // Solid sphere, 0.4 × m × r²: 10 kg gives 0.4 × 10 × 0.25 = 1 kg·m². The placeholder's own
        // radius would give 0.01 and let small torques spin the body wildly.
        const float i = 0.4f * mass * kShapelessInertiaRadius * kShapelessInertiaRadius;
        return btVector3(i, i, i);
    }
    btVector3 inertia(0, 0, 0);
    shape.calculateLocalInertia(mass, inertia);
    return inertia;
}

void ApplyMotionKind(BodyProxy& proxy, const btVector3& inertia) {
    btRigidBody& body = *proxy.body;
    if (proxy.rigidbody->IsKinematic()) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass means zero inverse mass in Bullet, so contacts and forces cannot push a
        // kinematic body.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(proxy.rigidbody->Mass(), inertia);
        // Forced because setActivationState does not leave DISABLE_DEACTIVATION, the state a
        // formerly kinematic body is in.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
    body.updateInertiaTensor();
}

void ApplyMaterial(BodyProxy& proxy) {
    if (proxy.children.empty()) return;
    // A Bullet body has a single friction and restitution, so the first child's material counts
    // for the whole compound.
    const Collider& first = *proxy.children.front()->collider;
    proxy.body->setFriction(first.Friction());
    proxy.body->setRestitution(first.Bounciness());
}

}  // namespace

// A dynamic body keeps its motion; a new one starts with what game code set
// before it registered; one that was kinematic starts at rest.
BodyBuilder::Motion BodyBuilder::CurrentMotion(const BodyProxy& proxy) {
    Motion motion;
    if (!proxy.body) {
        motion.velocity = ToBt(proxy.rigidbody->velocity_);
        motion.spin = ToBt(proxy.rigidbody->angularVelocity_);
    } else if (!proxy.body->isStaticOrKinematicObject()) {
        motion.velocity = proxy.body->getLinearVelocity();
        motion.spin = proxy.body->getAngularVelocity();
    }
    return motion;
}

namespace {

// Also sets proxy.shapeless, which Inertia reads, so it has to run first. The placeholder is made
// once and kept for later rebuilds.
btCollisionShape& ChooseShape(BodyProxy& proxy) {
    proxy.shapeless = proxy.children.empty();
    if (!proxy.shapeless) return *proxy.compound;
    if (!proxy.placeholder) proxy.placeholder = std::make_unique<btSphereShape>(kPlaceholderRadius);
    return *proxy.placeholder;
}

void MakeOrReshape(BodyProxy& proxy, btCollisionShape& shape, const btVector3& inertia) {
    if (proxy.body) {
        // The same btRigidBody is kept across rebuilds, so pointers to it stay valid.
        proxy.body->setCollisionShape(&shape);
        return;
    }
    // No motion state is passed; Rebuild writes the pose straight into the body.
    btRigidBody::btRigidBodyConstructionInfo info(proxy.rigidbody->Mass(), nullptr, &shape,
                                                  inertia);
    proxy.body = std::make_unique<btRigidBody>(info);
    proxy.body->setUserIndex(kBodyTag);
    // Leads from a Bullet object back to its proxy, so the proxy must keep its address while the
    // body lives.
    proxy.body->setUserPointer(&proxy);
}

}  // namespace

// The offset turns with the object. Unrotated at (10, 0, 0) with a centre at (0, 0.5, 0), the
// result is (10, 0.5, 0).
btTransform BodyBuilder::CenterOfMassTransform(const BodyProxy& proxy) {
    const RigidPose centre{proxy.centerOfMass, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    return (proxy.ObjectPose() * centre).ToBullet();
}

void BodyBuilder::RemoveFromWorld(BodyProxy& proxy, btDiscreteDynamicsWorld& world) {
    if (!proxy.inWorld) return;
    world.removeRigidBody(proxy.body.get());
    proxy.inWorld = false;
}

void BodyBuilder::Rebuild(BodyProxy& proxy, btDiscreteDynamicsWorld& world, float stepSeconds) {
    // Read before anything changes: the later steps create the body and switch its kinematic flag,
    // which CurrentMotion uses to decide what to keep.
    const Motion motion = CurrentMotion(proxy);
    // The body leaves the world before its shape changes, so that Bullet drops the contacts and
    // bounds cached for the old shape.
    RemoveFromWorld(proxy, world);
    SelectChildren(proxy);
    // The old compound goes only once the body holds the new one.
    std::unique_ptr<btCompoundShape> oldCompound = std::move(proxy.compound);
    proxy.compound = BuildCompound(proxy, proxy.ObjectPose());
    btCollisionShape& shape = ChooseShape(proxy);
    const btVector3 inertia = Inertia(proxy, shape);
    MakeOrReshape(proxy, shape, inertia);
    ApplyMotionKind(proxy, inertia);
    ApplySettings(proxy, stepSeconds, world.getGravity());
    ApplyMaterial(proxy);
    // Needs the centre of mass that BuildCompound has just stored.
    const btTransform pose = CenterOfMassTransform(proxy);
    proxy.body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two poses; making them
    // equal avoids a false jump.
    proxy.body->setInterpolationWorldTransform(pose);
    proxy.writtenVersion = proxy.rigidbody->transform().Version();
    // Both masks accept everything, so these filter bits reject no pair.
    world.addRigidBody(proxy.body.get(), btBroadphaseProxy::AllFilter,
                       btBroadphaseProxy::AllFilter);
    proxy.inWorld = true;
    const bool dynamic = !proxy.rigidbody->IsKinematic();
    proxy.body->setLinearVelocity(dynamic ? motion.velocity : btVector3(0, 0, 0));
    proxy.body->setAngularVelocity(dynamic ? motion.spin : btVector3(0, 0, 0));
    proxy.shapeDirty = false;
}

void BodyBuilder::ApplySettings(BodyProxy& proxy, float stepSeconds, const btVector3& gravity) {
    const Rigidbody& rb = *proxy.rigidbody;
    // Our drag divides the velocity by (1 + drag × step) each step; Bullet
    // multiplies it by (1 − damping)^step.
    auto damping = [stepSeconds](float drag) {
        if (drag <= 0.0f || stepSeconds <= 0.0f) return 0.0f;
        // Solves (1 − d)^step = 1 / (1 + drag × step) for d. Drag 1 at a step of 0.02 s gives 1 −
        // 1.02^−50 ≈ 0.629, and 0.371^0.02 ≈ 0.980 = 1 / 1.02. The result depends on the step
        // length, so another step needs new damping values.
        return 1.0f - std::pow(1.0f + drag * stepSeconds, -1.0f / stepSeconds);
    };
    proxy.body->setDamping(damping(rb.Drag()), damping(rb.AngularDrag()));
    btRigidBody& body = *proxy.body;
    if (rb.UseGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(gravity);
    } else {
        // The flag is needed besides the zero gravity: addRigidBody gives the world's gravity to a
        // dynamic body that lacks it.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}
