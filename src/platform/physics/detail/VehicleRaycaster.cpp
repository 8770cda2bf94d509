/*
 * Finds the ground under a vehicle's wheels by casting an exact ray that skips the vehicle's own
 * body, triggers and layers its body does not collide with. Bullet's vehicle calls castRay, which
 * filters objects and then colliders through WheelRayFilter and passes on the first hit.
 */
#include "platform/physics/detail/VehicleRaycaster.h"

#include "platform/physics/detail/ExactRaycast.h"
#include "platform/physics/detail/PhysicsProxies.h"
#include "platform/runtime/Layers.h"

namespace {

// Solid surfaces the body may touch, other than the vehicle itself.
class WheelRayFilter : public RayFilter {
public:
    explicit WheelRayFilter(const BodyProxy& own) : own_(own) {}

    bool AcceptsObject(const ObjectRef& ref) const override {
        if (!ref.collider && !ref.body) return false;
        if (ref.OwnerBody() == &own_ || ref.IsTrigger() || ref.Shapeless()) return false;
        return Layers::Collide(own_.Layer(), ref.Layer());
    }
    // Layers were settled for the whole object; only triggers remain to be refused here.
    bool AcceptsCollider(const ColliderProxy& collider) const override {
        return !collider.IsTrigger();
    }

private:
    const BodyProxy& own_;
};

}  // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    const WheelRayFilter filter(body_);
    const std::vector<ExactRayHit> hits = ExactRaycast::Cast(world_, from, to, filter, false);
    // Null tells Bullet that the wheel is in the air.
    if (hits.empty()) return nullptr;
    const ExactRayHit& hit = hits.front();
    result.m_hitPointInWorld = from.lerp(to, hit.fraction);
    result.m_hitNormalInWorld = hit.normal;
    result.m_distFraction = hit.fraction;
    const ColliderProxy& collider = *hit.collider;
    // Scenery has its own collision object, while a solid collider of a body has none and is
    // represented by the body's.
    btCollisionObject* object = collider.object ? collider.object.get() : collider.body->body.get();
    return object;
}
