#pragma once
// Ray casts, shape sweeps and overlap tests against the Bullet world, with
// the engine's layer masks and trigger option.
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/RaycastHit.h"
#include "platform/physics/detail/ExactRaycast.h"
#include "platform/runtime/Layers.h"

class Collider;
struct ColliderProxy;
struct ObjectRef;

/// Which colliders a query reports.
struct QueryFilter : public RayFilter {
    LayerMask mask;
    bool hitTriggers = false;

    bool AcceptsObject(const ObjectRef& ref) const override;
    bool AcceptsCollider(const ColliderProxy& collider) const override;
};

class QueryRunner {
public:
    explicit QueryRunner(btCollisionWorld& world) : world_(world) {}

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 const QueryFilter& filter, RaycastHit& hit) const;
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance, const QueryFilter& filter) const;
    /// Sweeps `shape` from `start` along `direction`, rotated by `rotation`.
    bool Sweep(const btConvexShape& shape, const glm::vec3& start, const glm::quat& rotation,
               const glm::vec3& direction, float maxDistance, const QueryFilter& filter,
               RaycastHit& hit) const;
    /// Colliders touching or inside a sphere; stops at the first with `firstOnly`.
    std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius,
                                         const QueryFilter& filter, bool firstOnly) const;

private:
    btCollisionWorld& world_;
};
