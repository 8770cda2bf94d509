#pragma once
// The physics world behind PhysicsWorld: Bullet's objects, the registered
// colliders, bodies and vehicles, and the step.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/detail/BroadphaseFilter.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/FilteringDispatcher.h"
#include "platform/physics/detail/PhysicsProxies.h"
#include "platform/physics/detail/QueryRunner.h"

class Collider;
class RaycastVehicle;
class Rigidbody;

class WorldImpl {
public:
    WorldImpl();
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    // Registration, called by the components in OnEnable / OnDisable.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderShapeChanged(Collider& collider);
    void ColliderMaterialChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// Mass, centre of mass or motion kind changed: rebuilt before the next
    /// step or query.
    void BodyShapeChanged(Rigidbody& body);
    /// Rebuilds a changed body now (the kinematic switch).
    void RebuildBodyNow(Rigidbody& body);
    /// Drag and gravity changed.
    void BodySettingsChanged(Rigidbody& body);
    void AddVehicle(RaycastVehicle& vehicle);
    void RemoveVehicle(RaycastVehicle& vehicle);

    /// The Bullet body of a registered Rigidbody (built first if pending).
    btRigidBody* LiveBody(const Rigidbody& body);

    /// Builds what registrations left pending; queries and steps call it.
    void FlushPending();
    /// Pushes Transform changes (kinematic bodies, teleports, triggers,
    /// moved static colliders) to Bullet.
    void SyncTransforms();
    /// One physics step of `stepSeconds` and its callbacks.
    void Step(float stepSeconds);

    const QueryRunner& Queries();

    void SetGravity(const glm::vec3& gravity);
    glm::vec3 Gravity() const;
    bool queriesHitTriggers = false;

    std::uint64_t StepCount() const { return steps_; }
    int BodyCount() const { return static_cast<int>(bodies_.size()); }
    int ColliderCount() const { return static_cast<int>(colliders_.size()); }

private:
    BodyProxy* OwnerOf(const Collider& collider) const;
    void Attach(ColliderProxy& proxy, BodyProxy* owner);
    void Detach(ColliderProxy& proxy);
    void BuildCollider(ColliderProxy& proxy);
    void InsertOwnObject(ColliderProxy& proxy);
    void RemoveOwnObject(ColliderProxy& proxy);
    void AttachVehicles();
    void DetachVehicles(const BodyProxy& body);
    void SyncBody(BodyProxy& proxy);
    void SyncOwnObject(ColliderProxy& proxy);
    void WriteBackBodies();
    void ClearIgnoredManifolds();
    float StepSeconds() const;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<FilteringDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    BroadphaseFilter filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<QueryRunner> queries_;
    ContactTracker contacts_;
    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::vector<std::unique_ptr<VehicleProxy>> vehicles_;
    std::uint32_t nextSerial_ = 1;
    bool pending_ = false;
    std::uint64_t steps_ = 0;
};
