/*
 * Casts a ray by letting Bullet's broadphase pick candidate objects and then solving each collider
 * shape separately. Collector receives the candidates, applies the filter, and passes each shape
 * with its world pose to RayShape, which chooses a closed formula for boxes, spheres and capsules
 * and Bullet's own test for the rest. Hits are measured as a fraction of the segment from start to
 * end, so results from different shapes compare directly. Collector keeps either the nearest hit
 * or one per accepted collider.
 */
#include "platform/physics/detail/ExactRaycast.h"

#include <cmath>
#include <limits>

#include "platform/physics/detail/PhysicsProxies.h"

namespace {

constexpr btScalar kParallel = btScalar(1e-12);

struct ShapeHit {
    // Lies beyond the valid range of 0 to 1, so an unset hit cannot pass for a real one.
    btScalar fraction = 2;
    btVector3 normal{0, 1, 0};
    int triangle = -1;
};

// Slab test in the box's frame.
bool RayBox(const btBoxShape& box, const btTransform& pose, const btVector3& from,
            const btVector3& to, ShapeHit& hit) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3 f = pose.invXform(from);
    const btVector3 d = pose.invXform(to) - f;
    // Narrows the interval in which the ray is inside all three slabs. With half extents of 1 and
    // a ray from y = 5 to y = -5, the y slab gives 0.6 and 0.4, swapped to enter 0.4 and exit 0.6,
    // and the normal is +y.
    btScalar enter = -std::numeric_limits<btScalar>::infinity();
    btScalar exit = std::numeric_limits<btScalar>::infinity();
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab cannot cross its faces and would divide by almost zero; it
        // either misses the box or leaves the interval as it is.
        if (std::abs(d[i]) < kParallel) {
            if (f[i] < -half[i] || f[i] > half[i]) return false;
            continue;
        }
        btScalar t1 = (-half[i] - f[i]) / d[i];
        btScalar t2 = (half[i] - f[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            axis = i;
        }
        exit = std::min(exit, t2);
    }
    // A negative entry means that the ray starts inside the box or that the box lies behind it;
    // neither counts as a hit.
    if (axis < 0 || enter > exit || enter < 0 || enter > 1) return false;
    btVector3 normal(0, 0, 0);
    normal[axis] = d[axis] > 0 ? -1 : 1;
    hit.fraction = enter;
    hit.normal = pose.getBasis() * normal;
    return true;
}

// Entry of the ray f + t d into the sphere (centre c, radius r), if the
// start is outside it.
bool RaySphere(const btVector3& c, btScalar r, const btVector3& f, const btVector3& d,
               btScalar& t) {
    const btVector3 m = f - c;
    const btScalar a = d.dot(d);
    const btScalar b = m.dot(d);
    const btScalar k = m.dot(m) - r * r;
    // Rejects a start inside the sphere and a direction of almost no length. RayCapsule relies on
    // the second case when the ray runs along the capsule's axis and its flattened direction
    // vanishes.
    if (k < 0 || a < kParallel) return false;
    const btScalar disc = b * b - a * k;
    if (disc < 0) return false;
    // The smaller root is the entry point. For radius 1 at the origin and a ray from y = 5 to y =
    // -5, a = 100, b = -50 and k = 24, so disc is 100 and t = (50 - 10) / 100 = 0.4.
    t = (-b - std::sqrt(disc)) / a;
    return t >= 0 && t <= 1;
}

bool RayCapsule(const btCapsuleShape& capsule, const btTransform& pose, const btVector3& from,
                const btVector3& to, ShapeHit& hit) {
    const int up = capsule.getUpAxis();
    const btScalar r = capsule.getRadius();
    // Half the length of the straight part; the round ends reach a further radius beyond it.
    const btScalar h = capsule.getHalfHeight();
    const btVector3 f = pose.invXform(from);
    const btVector3 d = pose.invXform(to) - f;
    btVector3 tip(0, 0, 0);
    tip[up] = h;
    // Inside: no hit, as for every shape.
    const btScalar along = std::clamp(f[up], -h, h);
    btVector3 nearest(0, 0, 0);
    nearest[up] = along;
    if ((f - nearest).length2() < r * r) return false;
    btScalar best = 2;
    btVector3 normal(0, 1, 0);
    // The cylinder: drop the axis component.
    btVector3 f2 = f, d2 = d;
    f2[up] = 0;
    d2[up] = 0;
    btScalar t = 0;
    // With the axis component gone, the endless cylinder becomes a circle. The height check then
    // discards entries beyond the straight part, which belong to the end spheres.
    if (RaySphere(btVector3(0, 0, 0), r, f2, d2, t) && std::abs(f[up] + d[up] * t) <= h) {
        best = t;
        normal = f2 + d2 * t;
    }
    for (const btVector3& end : {tip, -tip}) {
        // Each end is tested as a full sphere. Its hidden half does no harm, because a ray from
        // outside meets the capsule's surface first and the smaller t wins.
        if (RaySphere(end, r, f, d, t) && t < best) {
            best = t;
            normal = f + d * t - end;
        }
    }
    if (best > 1) return false;
    hit.fraction = best;
    hit.normal = pose.getBasis() * normal.normalized();
    return true;
}

struct BulletRayResult : public btCollisionWorld::ClosestRayResultCallback {
    BulletRayResult(const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool worldNormal) override {
        // Bullet's closest-hit callback expects each reported hit to be no farther than the last,
        // so the index kept at the end belongs to the nearest triangle.
        if (result.m_localShapeInfo) triangle = result.m_localShapeInfo->m_triangleIndex;
        return ClosestRayResultCallback::addSingleResult(result, worldNormal);
    }
    int triangle = -1;
};

bool RayShape(const btCollisionObject& object, const btCollisionShape& shape,
              const btTransform& pose, const btVector3& from, const btVector3& to, ShapeHit& hit) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return RayBox(static_cast<const btBoxShape&>(shape), pose, from, to, hit);
        case SPHERE_SHAPE_PROXYTYPE: {
            const auto& sphere = static_cast<const btSphereShape&>(shape);
            btScalar t = 0;
            if (!RaySphere(pose.getOrigin(), sphere.getRadius(), from, to - from, t)) return false;
            hit.fraction = t;
            hit.normal = (from + (to - from) * t - pose.getOrigin()).normalized();
            return true;
        }
        case CAPSULE_SHAPE_PROXYTYPE:
            return RayCapsule(static_cast<const btCapsuleShape&>(shape), pose, from, to, hit);
        default: {
            BulletRayResult result(from, to);
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to),
                                            const_cast<btCollisionObject*>(&object), &shape, pose,
                                            result);
            if (!result.hasHit()) return false;
            hit.fraction = result.m_closestHitFraction;
            hit.normal = result.m_hitNormalWorld.normalized();
            hit.triangle = result.triangle;
            return true;
        }
    }
}

struct Collector : public btBroadphaseRayCallback {
    Collector(const btVector3& from, const btVector3& to, const RayFilter& filter, bool all)
        : from(from), to(to), filter(filter), all(all) {
        btVector3 direction = to - from;
        direction.normalize();
        for (int i = 0; i < 3; ++i) {
            // Bullet's tree walk multiplies by these inverses in its box tests; an axis without
            // movement gets a huge finite value in place of a division by zero.
            m_rayDirectionInverse[i] =
                direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // Equals the ray's length, because the walk measures along the normalized direction.
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ObjectRef ref = ObjectRef::Of(object);
        if (!filter.AcceptsObject(ref)) return true;
        // A collider with its own object passes only AcceptsObject; AcceptsCollider is asked just
        // for the children of a body.
        if (ref.collider) {
            Test(*object, *ref.collider->shape, object->getWorldTransform(), *ref.collider);
            return true;
        }
        const btCompoundShape& compound =
            static_cast<const btCompoundShape&>(*object->getCollisionShape());
        // The same index serves both lists, so children must stay in the compound's child order.
        for (std::size_t i = 0; i < ref.body->children.size(); ++i) {
            const ColliderProxy& child = *ref.body->children[i];
            if (!filter.AcceptsCollider(child)) continue;
            const btTransform pose =
                object->getWorldTransform() * compound.getChildTransform(static_cast<int>(i));
            Test(*object, *child.shape, pose, child);
        }
        return true;
    }

    void Test(const btCollisionObject& object, const btCollisionShape& shape,
              const btTransform& pose, const ColliderProxy& collider) {
        ShapeHit hit;
        if (!RayShape(object, shape, pose, from, to, hit)) return;
        if (all) {
            hits.push_back(ExactRayHit{&collider, hit.fraction, hit.normal, hit.triangle});
        } else if (hits.empty() || hit.fraction < hits.front().fraction) {
            hits.assign(1, ExactRayHit{&collider, hit.fraction, hit.normal, hit.triangle});
        }
    }

    btVector3 from, to;
    const RayFilter& filter;
    bool all;
    std::vector<ExactRayHit> hits;
};

}  // namespace

std::vector<ExactRayHit> ExactRaycast::Cast(btCollisionWorld& world, const btVector3& from,
                                            const btVector3& to, const RayFilter& filter,
                                            bool all) {
    Collector collector(from, to, filter, all);
    if ((to - from).length2() > 0) world.getBroadphase()->rayTest(from, to, collector);
    // A member of a local object is not moved implicitly on return, so without std::move the
    // vector would be copied.
    return std::move(collector.hits);
}
