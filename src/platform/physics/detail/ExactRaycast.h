#pragma once
// Ray casts solved exactly for boxes, spheres and capsules. Bullet's own ray
// test goes through its general convex cast, which loses centimetres against
// large boxes (a 4 km ground slab); meshes still use Bullet's triangle test.
#include <vector>

#include <btBulletDynamicsCommon.h>

struct ColliderProxy;
struct ObjectRef;

/// Which objects and colliders a ray may hit.
class RayFilter {
public:
    virtual ~RayFilter() = default;
    /// Object-level pre-test (a body's colliders are then tested one by one).
    virtual bool AcceptsObject(const ObjectRef& ref) const = 0;
    virtual bool AcceptsCollider(const ColliderProxy& collider) const = 0;
};

struct ExactRayHit {
    const ColliderProxy* collider = nullptr;
    /// Share of the way from the ray's start to its end.
    btScalar fraction = 1;
    /// World normal facing the ray's start.
    btVector3 normal{0, 1, 0};
    /// Triangle of a mesh, −1 otherwise.
    int triangle = -1;
};

class ExactRaycast {
public:
    /// Casts from `from` to `to`. With `all`, every hit collider is kept with
    /// its nearest hit (unsorted); otherwise only the nearest hit overall.
    /// A ray starting inside a collider does not hit it.
    static std::vector<ExactRayHit> Cast(btCollisionWorld& world, const btVector3& from,
                                         const btVector3& to, const RayFilter& filter, bool all);
};
