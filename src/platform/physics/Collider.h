#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

class Rigidbody;
struct ColliderProxy;

/// Base of the shapes that give a scene object a physical presence.
///
/// A solid collider takes part in contacts; a trigger (`SetTrigger(true)`)
/// only reports overlaps through `OnTriggerEnter` / `OnTriggerExit`. A
/// collider belongs to the nearest enabled `Rigidbody` on its object or above
/// it: solid colliders become parts of that body's compound shape, triggers
/// ride along with it. A collider without a body is static scenery.
///
/// Colliders register with the physics world when enabled in an active
/// hierarchy and leave it when disabled; leaving while inside a trigger
/// reports `OnTriggerExit` at the next physics step. The shape follows the
/// object's scale (lossy scale, read when the shape is built and whenever the
/// transform changes). Game code reads and sets the fields through the
/// accessors below; a change rebuilds the shape before the next step or query.
class Collider : public Component {
public:
    /// Shape kinds, so the physics world can build the matching Bullet shape.
    enum class ShapeType { Box, Sphere, Capsule, Mesh };

    ~Collider() override;

    virtual ShapeType Type() const = 0;

    bool IsTrigger() const { return isTrigger_; }
    /// Switches between solid and trigger; takes effect at once.
    void SetTrigger(bool trigger);

    /// Offset of the shape's centre from the object's origin, in the object's
    /// local frame (metres before scale).
    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    /// Friction coefficient of the surface (0…1 and above); the coefficients
    /// of two touching colliders multiply. Default 0.6. A body's compound
    /// uses the friction of its first collider.
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    /// Restitution (0 = no bounce, 1 = elastic); the two values multiply.
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    /// The body this collider belongs to, or null for static scenery.
    Rigidbody* AttachedRigidbody() const;
    /// Registered with the physics world (enabled in an active hierarchy).
    bool IsRegistered() const { return proxy_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Subclasses call this when a shape parameter changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class WorldImpl;

    ColliderProxy* proxy_ = nullptr;
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
};
