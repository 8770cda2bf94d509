/*
 * Keeps a Bullet world in step with the engine's colliders, rigid bodies and raycast vehicles.
 * Registration calls mostly create proxies, link them and set dirty flags; `FlushPending` later
 * builds shapes, then bodies, then vehicle actions, since each stage uses what the previous one
 * made. `Step` pushes changed Transforms to Bullet, runs the vehicles and the simulation, writes
 * poses back, and reports contacts last. A solid collider under a registered body joins that
 * body's compound, while triggers and scenery get collision objects of their own. Transform
 * version numbers tell changes made outside the physics from poses this code wrote itself.
 */
#include "platform/physics/detail/WorldImpl.h"

#include <algorithm>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyBuilder.h"
#include "platform/physics/detail/CollisionRules.h"
#include "platform/physics/detail/ShapeFactory.h"
#include "platform/physics/detail/VehicleAction.h"
#include "platform/physics/detail/VehicleRaycaster.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace {

// Step length for building bodies while no Engine exists to supply a fixed delta time.
constexpr float kDefaultStepSeconds = 0.02f;
const glm::vec3 kDefaultGravity(0.0f, -9.81f, 0.0f);

// Constant-time removal that does not keep the order: the last proxy moves into the gap and takes
// over its slot number. Erasing slot 1 of 4 moves slot 3 to 1. The slot is copied first because
// the move assignment already destroys `proxy`; callers must not use it afterwards.
template <class Proxy>
void EraseSlot(std::vector<std::unique_ptr<Proxy>>& list, Proxy& proxy) {
    const std::size_t slot = proxy.slot;
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

void EraseValue(std::vector<ColliderProxy*>& list, const ColliderProxy* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// The centre goes through the full Transform, so scale shifts it, but the pose itself carries no
// scale: that is built into the shape.
RigidPose ColliderPose(const Collider& collider) {
    const Transform& t = collider.transform();
    return RigidPose{t.TransformPoint(collider.Center()), t.Rotation()};
}

}  // namespace

// The world holds plain pointers to the dispatcher, broadphase, solver and configuration without
// owning them, so they are created first and must outlive it.
WorldImpl::WorldImpl() {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<FilteringDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // With a callback set, Bullet asks it about each new pair instead of comparing group and mask
    // bits.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get());
    // Static scenery keeps its bounds until we move it (updateSingleAabb).
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(ToBt(kDefaultGravity));
    queries_ = std::make_unique<QueryRunner>(*world_);
}

// Components may outlive the world, so their `proxy_` pointers are cleared. Vehicles go first
// because their actions point at Bullet bodies. All objects leave the world before they are freed,
// and bodies are freed before colliders because compounds point at the colliders' shapes.
WorldImpl::~WorldImpl() {
    for (auto& vehicle : vehicles_)
        vehicle->vehicle->proxy_ = nullptr;
    vehicles_.clear();
    for (auto& body : bodies_) {
        BodyBuilder::RemoveFromWorld(*body, *world_);
        body->rigidbody->proxy_ = nullptr;
    }
    for (auto& collider : colliders_) {
        RemoveOwnObject(*collider);
        collider->collider->proxy_ = nullptr;
    }
    bodies_.clear();
    colliders_.clear();
    world_.reset();
}

float WorldImpl::StepSeconds() const {
    return Engine::Exists() ? Time::FixedDeltaTime() : kDefaultStepSeconds;
}

void WorldImpl::SetGravity(const glm::vec3& gravity) {
    world_->setGravity(ToBt(gravity));
}

glm::vec3 WorldImpl::Gravity() const {
    return ToGlm(world_->getGravity());
}

// --- colliders ------------------------------------------------------------

BodyProxy* WorldImpl::OwnerOf(const Collider& collider) const {
    for (Transform* t = &collider.transform(); t; t = t->Parent()) {
        for (Rigidbody* body : t->gameObject()->GetComponents<Rigidbody>()) {
            if (body->proxy_) return body->proxy_;
        }
    }
    return nullptr;
}

void WorldImpl::AddCollider(Collider& collider) {
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    proxy->serial = nextSerial_++;
    // Must equal the index that `push_back` gives the proxy below; `EraseSlot` relies on it.
    proxy->slot = colliders_.size();
    collider.proxy_ = proxy.get();
    Attach(*proxy, OwnerOf(collider));
    colliders_.push_back(std::move(proxy));
    pending_ = true;
}

void WorldImpl::RemoveCollider(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    // The tracker drops its pairs while the proxy still exists; `EraseSlot` destroys it at the
    // end.
    contacts_.Forget(*proxy);
    Detach(*proxy);
    collider.proxy_ = nullptr;
    EraseSlot(colliders_, *proxy);
}

void WorldImpl::ColliderShapeChanged(Collider& collider) {
    if (!collider.proxy_) return;
    collider.proxy_->shapeDirty = true;
    pending_ = true;
}

void WorldImpl::ColliderMaterialChanged(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    // A collider with its own object takes the new values at once, without a rebuild.
    if (proxy->object) {
        proxy->object->setFriction(collider.Friction());
        proxy->object->setRestitution(collider.Bounciness());
    }
    // A Bullet body has one friction and one restitution for its whole compound, so a child's
    // change goes through a rebuild of the body.
    if (proxy->IsCompoundChild()) {
        proxy->body->shapeDirty = true;
        pending_ = true;
    }
}

// Links a collider to its owner: solids become part of the compound, triggers follow as separate
// objects, and a null owner leaves it as scenery. The lists are not checked for duplicates, so a
// linked collider must go through `Detach` first.
void WorldImpl::Attach(ColliderProxy& proxy, BodyProxy* owner) {
    proxy.body = owner;
    if (owner && !proxy.IsTrigger()) {
        owner->solids.push_back(&proxy);
        owner->shapeDirty = true;
    } else if (owner) {
        owner->followers.push_back(&proxy);
    }
    pending_ = true;
}

void WorldImpl::Detach(ColliderProxy& proxy) {
    if (BodyProxy* body = proxy.body) {
        if (proxy.IsCompoundChild()) {
            // The compound points at this collider's shape: out of the world
            // until it is rebuilt without it.
            BodyBuilder::RemoveFromWorld(*body, *world_);
            EraseValue(body->solids, &proxy);
            EraseValue(body->children, &proxy);
            body->shapeDirty = true;
            pending_ = true;
        } else {
            EraseValue(body->followers, &proxy);
        }
    }
    RemoveOwnObject(proxy);
    proxy.object.reset();
    proxy.body = nullptr;
    proxy.rejected = false;
}

// Rebuilds a dirty shape, then puts a collider that is not part of a compound into the world. The
// object or compound using the old shape leaves the world first, because replacing the shape would
// leave Bullet with a dangling pointer.
void WorldImpl::BuildCollider(ColliderProxy& proxy) {
    if (proxy.shapeDirty) {
        RemoveOwnObject(proxy);
        if (proxy.IsCompoundChild()) {
            BodyBuilder::RemoveFromWorld(*proxy.body, *world_);
            proxy.body->shapeDirty = true;
        }
        std::string error;
        if (!ShapeFactory::Build(proxy, error)) {
            Debug::LogError("The collider on '" + proxy.collider->gameObject()->name +
                            "' has no shape: " + error);
            // Without a shape the collider stays out of the world. Clearing the flag keeps the
            // error from being logged again at each flush until something marks the shape dirty.
            proxy.shape.reset();
            proxy.shapeDirty = false;
        }
    }
    if (!proxy.IsCompoundChild() && !proxy.inWorld && proxy.shape) InsertOwnObject(proxy);
}

void WorldImpl::InsertOwnObject(ColliderProxy& proxy) {
    // The object survives a shape change and is reused; `Detach` is what discards it. The tag and
    // pointer lead from a Bullet object back to its proxy.
    if (!proxy.object) {
        proxy.object = std::make_unique<btCollisionObject>();
        proxy.object->setUserIndex(kColliderTag);
        proxy.object->setUserPointer(&proxy);
    }
    btCollisionObject& object = *proxy.object;
    const Collider& collider = *proxy.collider;
    object.setCollisionShape(proxy.shape.get());
    int flags = object.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    if (collider.IsTrigger()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    } else {
        // A reused object may still carry the bit from when it was a trigger, so it is cleared
        // explicitly.
        flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    object.setFriction(collider.Friction());
    object.setRestitution(collider.Bounciness());
    // Scenery sleeps (its bounds stay put); triggers riding a body stay awake.
    object.forceActivationState(proxy.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Shape and pose must be set before the object is added, since Bullet computes its broadphase
    // bounds at that moment.
    object.setWorldTransform(ColliderPose(collider).ToBullet());
    world_->addCollisionObject(&object, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    proxy.inWorld = true;
    proxy.syncedVersion = collider.transform().Version();
}

void WorldImpl::RemoveOwnObject(ColliderProxy& proxy) {
    if (!proxy.inWorld) return;
    world_->removeCollisionObject(proxy.object.get());
    proxy.inWorld = false;
}

// --- bodies -----------------------------------------------------------------

void WorldImpl::AddBody(Rigidbody& body) {
    auto proxy = std::make_unique<BodyProxy>();
    proxy->rigidbody = &body;
    proxy->serial = nextSerial_++;
    proxy->slot = bodies_.size();
    BodyProxy& added = *proxy;
    // Set before the loop below, because `OwnerOf` recognises a body by its proxy.
    body.proxy_ = proxy.get();
    bodies_.push_back(std::move(proxy));
    // Colliders below the body whose nearest body is now this one join it.
    for (Collider* collider : body.gameObject()->GetComponentsInChildren<Collider>()) {
        ColliderProxy* member = collider->proxy_;
        // Skips unregistered colliders, those already linked here, and those with a nearer body.
        // With bodies on A and its child B, colliders under B stay with B when A is added.
        if (!member || member->body == &added || OwnerOf(*collider) != &added) continue;
        // Pairs are kept by collider: one that goes on touching is no news.
        Detach(*member);
        Attach(*member, &added);
    }
    added.shapeDirty = true;
    pending_ = true;
}

void WorldImpl::RemoveBody(Rigidbody& body) {
    BodyProxy* proxy = body.proxy_;
    if (!proxy) return;
    // Saves the current motion in the component before the Bullet body is destroyed.
    if (proxy->body) {
        body.velocity_ = ToGlm(proxy->body->getLinearVelocity());
        body.angularVelocity_ = ToGlm(proxy->body->getAngularVelocity());
    }
    // Vehicle actions hold a pointer to this Bullet body, so they go before it does.
    DetachVehicles(*proxy);
    BodyBuilder::RemoveFromWorld(*proxy, *world_);
    // Cleared before the members look for a new owner, so that `OwnerOf` passes this body over and
    // finds the next one up, or none.
    body.proxy_ = nullptr;
    // A copy, because `Detach` edits the lists being walked.
    std::vector<ColliderProxy*> members = proxy->solids;
    members.insert(members.end(), proxy->followers.begin(), proxy->followers.end());
    for (ColliderProxy* member : members) {
        Detach(*member);
        Attach(*member, OwnerOf(*member->collider));
    }
    // Last, since each `Detach` above still reaches the body through its member.
    EraseSlot(bodies_, *proxy);
}

void WorldImpl::BodyShapeChanged(Rigidbody& body) {
    if (!body.proxy_) return;
    body.proxy_->shapeDirty = true;
    pending_ = true;
}

// The flush also builds everything else that is pending, not just this body.
void WorldImpl::RebuildBodyNow(Rigidbody& body) {
    BodyShapeChanged(body);
    FlushPending();
}

void WorldImpl::BodySettingsChanged(Rigidbody& body) {
    if (LiveBody(body)) {
        BodyBuilder::ApplySettings(*body.proxy_, StepSeconds(), world_->getGravity());
    }
}

// Returns null for a body that is unregistered or could not be placed in the world. The call may
// rebuild pending objects.
btRigidBody* WorldImpl::LiveBody(const Rigidbody& body) {
    FlushPending();
    BodyProxy* proxy = body.proxy_;
    return proxy && proxy->inWorld ? proxy->body.get() : nullptr;
}

// --- vehicles ---------------------------------------------------------------

void WorldImpl::AddVehicle(RaycastVehicle& vehicle) {
    auto proxy = std::make_unique<VehicleProxy>();
    proxy->vehicle = &vehicle;
    vehicle.proxy_ = proxy.get();
    vehicle.layoutChanged_ = true;
    vehicles_.push_back(std::move(proxy));
    pending_ = true;
}

void WorldImpl::RemoveVehicle(RaycastVehicle& vehicle) {
    for (auto it = vehicles_.begin(); it != vehicles_.end(); ++it) {
        if ((*it)->vehicle != &vehicle) continue;
        vehicles_.erase(it);
        break;
    }
    vehicle.proxy_ = nullptr;
}

// Gives each waiting vehicle its action once its object's Rigidbody has a Bullet body. Vehicles
// without one are tried again at later flushes, with the error logged once per wait.
void WorldImpl::AttachVehicles() {
    for (auto& proxy : vehicles_) {
        if (proxy->action) continue;
        Rigidbody* body = proxy->vehicle->GetComponent<Rigidbody>();
        if (!body || !body->proxy_ || !body->proxy_->body) {
            if (!proxy->missingBodyReported) {
                Debug::LogError("The raycast vehicle on '" + proxy->vehicle->gameObject()->name +
                                "' has no enabled Rigidbody on its object; its wheels wait");
                proxy->missingBodyReported = true;
            }
            continue;
        }
        proxy->body = body->proxy_;
        // Made before the action, which keeps a pointer to it.
        proxy->raycaster = std::make_unique<VehicleRaycaster>(*world_, *proxy->body);
        proxy->action =
            std::make_unique<VehicleAction>(proxy->body->body.get(), proxy->raycaster.get());
        proxy->vehicle->layoutChanged_ = true;
    }
}

// Returns the body's vehicles to the waiting state and lets the next flush look for a body again.
// The action goes before the raycaster it points to.
void WorldImpl::DetachVehicles(const BodyProxy& body) {
    for (auto& proxy : vehicles_) {
        if (proxy->body != &body) continue;
        proxy->action.reset();
        proxy->raycaster.reset();
        proxy->body = nullptr;
        proxy->missingBodyReported = false;
        pending_ = true;
    }
}

// --- the step ---------------------------------------------------------------

void WorldImpl::FlushPending() {
    if (!pending_) return;
    // Cleared first, so that a request raised during the build is kept for the next flush.
    pending_ = false;
    for (auto& collider : colliders_)
        BuildCollider(*collider);
    for (auto& body : bodies_) {
        // A body that is out of the world is retried even when its shape is not dirty.
        if (body->shapeDirty || !body->inWorld) {
            BodyBuilder::Rebuild(*body, *world_, StepSeconds());
        }
    }
    AttachVehicles();
}

void WorldImpl::SyncBody(BodyProxy& proxy) {
    btRigidBody& body = *proxy.body;
    const Transform& transform = proxy.rigidbody->transform();
    // `WriteBackBodies` stores the version it produced, so a difference means the Transform
    // changed since then, and Bullet's pose is replaced only in that case.
    if (transform.Version() != proxy.writtenVersion) {
        const btTransform pose = BodyBuilder::CenterOfMassTransform(proxy);
        body.setWorldTransform(pose);
        // A kinematic body moves (Bullet derives its velocity); a dynamic one
        // set by game code is teleported.
        if (!body.isKinematicObject()) {
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
        }
        proxy.writtenVersion = transform.Version();
    }
    proxy.preStepVelocity = ToGlm(body.getLinearVelocity());
}

void WorldImpl::SyncOwnObject(ColliderProxy& proxy) {
    const Collider& collider = *proxy.collider;
    const Transform& transform = collider.transform();
    if (transform.Version() == proxy.syncedVersion) return;
    proxy.syncedVersion = transform.Version();
    // A new scale needs a new shape, so the move is left to the rebuild, which inserts the object
    // at its current pose.
    if (transform.LossyScale() != proxy.builtScale) {
        proxy.shapeDirty = true;
        pending_ = true;
        return;
    }
    proxy.object->setWorldTransform(ColliderPose(collider).ToBullet());
    // Needed because the world does not refresh the bounds of sleeping objects by itself.
    world_->updateSingleAabb(proxy.object.get());
}

void WorldImpl::SyncTransforms() {
    FlushPending();
    for (auto& body : bodies_) {
        if (body->inWorld) SyncBody(*body);
    }
    for (auto& collider : colliders_) {
        if (collider->inWorld) SyncOwnObject(*collider);
    }
    // Builds the shapes that `SyncOwnObject` found rescaled, so the coming step already uses them.
    FlushPending();
}

// Copies the poses of awake dynamic bodies to their Transforms. All poses are read before any is
// written, and the versions are stored only after the last write, so that the next `SyncBody` does
// not mistake these writes for teleports.
void WorldImpl::WriteBackBodies() {
    std::vector<std::pair<BodyProxy*, RigidPose>> moved;
    for (auto& proxy : bodies_) {
        const btRigidBody* body = proxy->body.get();
        if (!proxy->inWorld || body->isStaticOrKinematicObject() || !body->isActive()) continue;
        // Bullet's pose is that of the centre of mass; this offset leads back to the object's
        // origin. With the centre at (0, 1, 0), an unrotated body at (0, 5, 0) puts the object at
        // (0, 4, 0).
        const RigidPose fromCentre{-proxy->centerOfMass, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
        moved.emplace_back(proxy.get(),
                           RigidPose::FromBullet(body->getWorldTransform()) * fromCentre);
    }
    for (auto& [proxy, pose] : moved) {
        proxy->rigidbody->transform().SetPositionAndRotation(pose.position, pose.rotation);
    }
    // A body below another one that was written after it has been carried
    // along: put it back where Bullet has it.
    for (auto& [proxy, pose] : moved) {
        Transform& transform = proxy->rigidbody->transform();
        if (transform.Parent() && transform.Position() != pose.position) {
            transform.SetPositionAndRotation(pose.position, pose.rotation);
        }
    }
    for (auto& [proxy, pose] : moved)
        proxy->writtenVersion = proxy->rigidbody->transform().Version();
}

void WorldImpl::ClearIgnoredManifolds() {
    // Bullet keeps the points of a pair it stops processing; a pair whose
    // layers stopped colliding must not keep pushing or touching.
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        const ObjectRef a = ObjectRef::Of(manifold->getBody0());
        const ObjectRef b = ObjectRef::Of(manifold->getBody1());
        if (!CollisionRules::LayersCollide(a, b)) dispatcher_->clearManifold(manifold);
    }
}

void WorldImpl::Step(float stepSeconds) {
    SyncTransforms();
    ClearIgnoredManifolds();
    // A kinematic vehicle is moved by its owner: its wheels do no work and
    // keep the states they last had.
    const auto simulated = [](const auto& vehicle) {
        return vehicle->action && !vehicle->action->getRigidBody()->isStaticOrKinematicObject();
    };
    // Inputs are copied in just before the wheel impulses are computed, and both precede the
    // simulation so that the impulses act in this step.
    for (auto& vehicle : vehicles_) {
        if (!simulated(vehicle)) continue;
        vehicle->action->PushInputs(*vehicle->vehicle, *vehicle->body, stepSeconds);
        vehicle->action->Simulate(stepSeconds);
    }
    // Zero substeps makes Bullet advance by the whole `stepSeconds` in one step, with no time
    // carried over to the next call.
    world_->stepSimulation(stepSeconds, 0, stepSeconds);
    ++steps_;
    WriteBackBodies();
    for (auto& vehicle : vehicles_) {
        if (simulated(vehicle)) vehicle->action->PullStates(*vehicle->vehicle);
    }
    // Contacts are gathered and dispatched last, so callbacks see the Transforms and wheel states
    // of this step.
    contacts_.Update(*dispatcher_);
    contacts_.Dispatch();
}

// Builds pending objects but does not push moved Transforms; a query sees those only after
// `SyncTransforms`.
const QueryRunner& WorldImpl::Queries() {
    FlushPending();
    return *queries_;
}
