/*
 * Decides from ownership, triggers, motion kinds and layers whether two Bullet objects may touch.
 */
#include "platform/physics/detail/CollisionRules.h"

#include "platform/physics/detail/PhysicsProxies.h"
#include "platform/runtime/Layers.h"

bool CollisionRules::MayInteract(const ObjectRef& a, const ObjectRef& b) {
    // An object that carries neither tag leaves both pointers null and touches nothing.
    if ((!a.collider && !a.body) || (!b.collider && !b.body)) return false;
    if (a.Shapeless() || b.Shapeless()) return false;
    const BodyProxy* bodyA = a.OwnerBody();
    if (bodyA && bodyA == b.OwnerBody()) return false;
    const MotionKind kindA = a.Kind();
    const MotionKind kindB = b.Kind();
    if (a.IsTrigger() || b.IsTrigger()) {
        // A trigger on a kinematic body overlaps a static collider, while the solid rule below
        // turns the same two kinds down.
        return kindA != MotionKind::Static || kindB != MotionKind::Static;
    }
    return kindA == MotionKind::Dynamic || kindB == MotionKind::Dynamic;
}

bool CollisionRules::LayersCollide(const ObjectRef& a, const ObjectRef& b) {
    return Layers::Collide(a.Layer(), b.Layer());
}
