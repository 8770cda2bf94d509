/*
 * Tells Bullet whether a broadphase pair goes on to contact generation, combining Bullet's own
 * activity and ignore checks with the engine's pair rules and layers.
 */
#include "platform/physics/detail/FilteringDispatcher.h"

#include "platform/physics/detail/CollisionRules.h"
#include "platform/physics/detail/PhysicsProxies.h"

bool FilteringDispatcher::needsCollision(const btCollisionObject* body0,
                                         const btCollisionObject* body1) {
    if (!body0->isActive() && !body1->isActive()) return false;
    // Asked from both sides, since each object holds its own ignore settings.
    if (!body0->checkCollideWith(body1) || !body1->checkCollideWith(body0)) return false;
    const ObjectRef a = ObjectRef::Of(body0);
    const ObjectRef b = ObjectRef::Of(body1);
    return CollisionRules::MayInteract(a, b) && CollisionRules::LayersCollide(a, b);
}
