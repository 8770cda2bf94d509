#pragma once
#include <btBulletDynamicsCommon.h>

#include "platform/physics/detail/CollisionRules.h"
#include "platform/physics/detail/PhysicsProxies.h"

/// Keeps pairs that can never touch out of Bullet's pair cache. Layers are
/// left to the dispatcher, which reads them at every step.
class BroadphaseFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        return CollisionRules::MayInteract(ObjectRef::Of(a), ObjectRef::Of(b));
    }
};
