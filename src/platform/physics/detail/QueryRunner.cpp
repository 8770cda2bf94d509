/*
 * Answers ray casts, convex sweeps and sphere overlaps against a Bullet world and turns the
 * results into engine hits and colliders. A QueryFilter decides twice: first on a collision
 * object, before its shapes are tested, then on the collider found, because one compound body can
 * hold colliders on different layers. Rays go through ExactRaycast, while sweeps and overlaps use
 * Bullet callbacks that collect ColliderProxy pointers. Cast directions are normalised and scaled
 * to a clamped reach, so the fraction along a cast times that reach is the distance in the hit.
 */
#include "platform/physics/detail/QueryRunner.h"

#include <algorithm>
#include <set>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsProxies.h"

namespace {

// Casts reaching "infinitely" far stop at 100 km, well beyond any city.
constexpr float kFarthest = 100000.0f;
// Sweeps that start inside a collider touch it at once: those are not hits.
constexpr btScalar kStartOverlapFraction = 1.0e-6f;

const ObjectRef RefOf(const btBroadphaseProxy* proxy) {
    return ObjectRef::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

int ShapeIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// The collider behind a result: a body's child by index, else the object's.
const ColliderProxy* ResultCollider(const btCollisionObject* object, int index) {
    const ObjectRef ref = ObjectRef::Of(object);
    return ref.body ? ref.ColliderAt(index) : ref.collider;
}

void FillHit(RaycastHit& hit, const ColliderProxy& collider, const btVector3& point,
             const btVector3& normal, float distance, int index) {
    hit.collider = collider.collider;
    // A trigger riding a body has its own collision object but still names that body here; scenery
    // reports no rigidbody.
    hit.rigidbody = collider.body ? collider.body->rigidbody : nullptr;
    hit.point = ToGlm(point);
    hit.normal = glm::normalize(ToGlm(normal));
    hit.distance = distance;
    // In a compound the index can be a child's number instead of a triangle's, so shapes other
    // than meshes report −1.
    hit.triangleIndex = collider.collider->Type() == Collider::ShapeType::Mesh ? index : -1;
}

struct SweepHit : public btCollisionWorld::ConvexResultCallback {
    explicit SweepHit(const QueryFilter& filter) : filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(RefOf(proxy));
    }

    // Bullet reports contacts here in no order of distance. Returning the closest fraction
    // unchanged rejects a result and leaves the search range as it was; lowering it lets Bullet
    // skip whatever lies farther. The fraction starts at 1, the end of the sweep.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool worldNormal) override {
        const int index = ShapeIndex(result.m_localShapeInfo);
        const ColliderProxy* found = ResultCollider(result.m_hitCollisionObject, index);
        if (!found || !filter.AcceptsCollider(*found)) return m_closestHitFraction;
        // Ignoring a start overlap, instead of ending the sweep, lets a collider farther along
        // still be found. On a 100 m sweep the limit is 0.1 mm of travel.
        if (result.m_hitFraction <= kStartOverlapFraction) return m_closestHitFraction;
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        collider = found;
        triangle = index;
        // Despite its name, Bullet gives this point in world space; the normal alone may need
        // turning.
        point = result.m_hitPointLocal;
        normal = worldNormal ? result.m_hitNormalLocal
                             : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                   result.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    const QueryFilter& filter;
    const ColliderProxy* collider = nullptr;
    int triangle = -1;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
};

struct OverlapHits : public btCollisionWorld::ContactResultCallback {
    OverlapHits(const QueryFilter& filter, const btCollisionObject& query, bool firstOnly)
        : filter(filter), query(query), firstOnly(firstOnly) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The early stop works per object: once something is found no further object is tested,
        // but a compound already under test can still add more than one child.
        if (firstOnly && !found.empty()) return false;
        return filter.AcceptsObject(RefOf(proxy));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                             int index0, const btCollisionObjectWrapper* wrap1, int,
                             int index1) override {
        // Bullet also reports points that are merely near, within the collision margins; a
        // positive distance means a gap remains.
        if (point.getDistance() > 0) return 0;
        // Bullet may pass the query sphere as either side of the pair, so the other side has to be
        // picked by identity.
        const bool queryFirst = wrap0->getCollisionObject() == &query;
        const btCollisionObjectWrapper* other = queryFirst ? wrap1 : wrap0;
        const ColliderProxy* collider = Resolve(other, queryFirst ? index1 : index0);
        if (collider && filter.AcceptsCollider(*collider)) Add(*collider);
        return 0;
    }

    // Compound children are told apart by their shapes; the index is the
    // fallback.
    static const ColliderProxy* Resolve(const btCollisionObjectWrapper* wrap, int index) {
        const ObjectRef ref = ObjectRef::Of(wrap->getCollisionObject());
        if (!ref.body) return ref.collider;
        for (const ColliderProxy* child : ref.body->children) {
            if (child->shape.get() == wrap->getCollisionShape()) return child;
        }
        return ref.ColliderAt(index);
    }

    // One pair of shapes can yield several contact points; the serial set keeps a collider from
    // being listed twice.
    void Add(const ColliderProxy& collider) {
        if (!serials.insert(collider.serial).second) return;
        found.push_back(&collider);
    }

    const QueryFilter& filter;
    const btCollisionObject& query;
    bool firstOnly;
    std::set<std::uint32_t> serials;
    std::vector<const ColliderProxy*> found;
};

// Compares the squared length, so directions shorter than about 1e-6 are refused before they reach
// normalize, which would divide by almost zero.
bool Usable(const glm::vec3& direction) {
    return glm::dot(direction, direction) > 1e-12f;
}

// A negative distance becomes 0 and infinity becomes kFarthest, which keeps the end point of a
// cast finite.
float Reach(float maxDistance) {
    return std::clamp(maxDistance, 0.0f, kFarthest);
}

}  // namespace

bool QueryFilter::AcceptsObject(const ObjectRef& ref) const {
    if (!ref.collider && !ref.body) return false;
    if (ref.Shapeless()) return false;
    // A body passes whole here; its children are judged one at a time by AcceptsCollider once a
    // result names them.
    if (!ref.collider) return true;
    return AcceptsCollider(*ref.collider);
}

bool QueryFilter::AcceptsCollider(const ColliderProxy& collider) const {
    if (collider.IsTrigger() && !hitTriggers) return false;
    return mask.Contains(collider.Layer());
}

// On a miss or an unusable direction it returns false and leaves `hit` untouched. With a reach of
// 50 m, a hit at fraction 0.3 lies 15 m from the origin.
bool QueryRunner::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                          const QueryFilter& filter, RaycastHit& hit) const {
    if (!Usable(direction)) return false;
    const float reach = Reach(maxDistance);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + glm::normalize(direction) * reach);
    const std::vector<ExactRayHit> hits = ExactRaycast::Cast(world_, from, to, filter, false);
    if (hits.empty()) return false;
    const ExactRayHit& found = hits.front();
    FillHit(hit, *found.collider, from.lerp(to, found.fraction), found.normal,
            found.fraction * reach, found.triangle);
    return true;
}

std::vector<RaycastHit> QueryRunner::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance,
                                                const QueryFilter& filter) const {
    std::vector<RaycastHit> hits;
    if (!Usable(direction)) return hits;
    const float reach = Reach(maxDistance);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + glm::normalize(direction) * reach);
    std::vector<ExactRayHit> found = ExactRaycast::Cast(world_, from, to, filter, true);
    // Nearest first; equal distances in the order the colliders registered.
    std::sort(found.begin(), found.end(), [](const ExactRayHit& a, const ExactRayHit& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.collider->serial < b.collider->serial;
    });
    for (const ExactRayHit& each : found) {
        RaycastHit& hit = hits.emplace_back();
        FillHit(hit, *each.collider, from.lerp(to, each.fraction), each.normal,
                each.fraction * reach, each.triangle);
    }
    return hits;
}

// The rotation stays fixed along the path. The distance is how far the shape travels before
// touching, not how far the contact point is from `start`.
bool QueryRunner::Sweep(const btConvexShape& shape, const glm::vec3& start,
                        const glm::quat& rotation, const glm::vec3& direction, float maxDistance,
                        const QueryFilter& filter, RaycastHit& hit) const {
    if (!Usable(direction)) return false;
    const float reach = Reach(maxDistance);
    const glm::vec3 end = start + glm::normalize(direction) * reach;
    SweepHit callback(filter);
    world_.convexSweepTest(&shape, ToBt(start, rotation), ToBt(end, rotation), callback);
    if (!callback.collider) return false;
    FillHit(hit, *callback.collider, callback.point, callback.normal,
            callback.m_closestHitFraction * reach, callback.triangle);
    return true;
}

std::vector<Collider*> QueryRunner::OverlapSphere(const glm::vec3& centre, float radius,
                                                  const QueryFilter& filter, bool firstOnly) const {
    // A zero or negative radius becomes a tiny sphere, so the call then works as a point test.
    btSphereShape sphere(std::max(radius, 1.0e-4f));
    // The query object lives on the stack and is never added to the world, so it needs no removal
    // and cannot find itself.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(ToBt(centre, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    OverlapHits callback(filter, query, firstOnly);
    world_.contactTest(&query, callback);
    // Bullet reports objects in the order of its broadphase tree; sorting by serial gives callers
    // the order of registration instead.
    std::vector<const ColliderProxy*> found = callback.found;
    std::sort(found.begin(), found.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->serial < b->serial; });
    std::vector<Collider*> colliders;
    for (const ColliderProxy* proxy : found)
        colliders.push_back(proxy->collider);
    return colliders;
}
