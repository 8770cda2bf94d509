#pragma once
#include <btBulletDynamicsCommon.h>

/// Bullet's dispatcher with the engine's pair rules and the layer-collision
/// matrix applied to every pair, every step.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    explicit FilteringDispatcher(btCollisionConfiguration* configuration)
        : btCollisionDispatcher(configuration) {}

    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
};
