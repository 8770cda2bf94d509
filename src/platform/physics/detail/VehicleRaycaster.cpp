#include "platform/physics/detail/VehicleRaycaster.h"

#include "platform/physics/detail/PhysicsProxies.h"
#include "platform/runtime/Layers.h"

namespace {

struct WheelRayCallback : public btCollisionWorld::ClosestRayResultCallback {
    WheelRayCallback(const btVector3& from, const btVector3& to, const BodyProxy& own)
        : ClosestRayResultCallback(from, to), own(own) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectRef ref =
            ObjectRef::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!ref.collider && !ref.body) return false;
        if (ref.OwnerBody() == &own || ref.IsTrigger() || ref.Shapeless()) return false;
        return Layers::Collide(own.Layer(), ref.Layer());
    }

    const BodyProxy& own;
};

}  // namespace

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    WheelRayCallback callback(from, to, body_);
    world_.rayTest(from, to, callback);
    if (!callback.hasHit()) return nullptr;
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
}
