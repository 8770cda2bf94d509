#pragma once
// Which pairs of Bullet objects may touch: the engine's usual rules plus the
// project's layer-collision matrix.
struct ObjectRef;

class CollisionRules {
public:
    /// Structural rule, fixed for an object's life in the world: never within
    /// one body; solids touch when one side is dynamic; a trigger overlaps
    /// anything when one side has a body (kinematic counts); bodies without
    /// colliders touch nothing.
    static bool MayInteract(const ObjectRef& a, const ObjectRef& b);
    /// The layer-collision matrix, read at every step.
    static bool LayersCollide(const ObjectRef& a, const ObjectRef& b);
};
