#pragma once
#include <glm/glm.hpp>

class Collider;
class Rigidbody;
class Transform;

/// The answer of a ray or shape cast. The pointers are valid until the end
/// of the frame at least (colliders are destroyed at the end of a frame);
/// keep an `ObjectPtr` to hold on to them longer.
struct RaycastHit {
    Collider* collider = nullptr;
    /// The body of the hit collider, or null for static scenery.
    Rigidbody* rigidbody = nullptr;
    /// World point where the ray (or the swept shape) touched, metres.
    glm::vec3 point{0.0f};
    /// Surface normal at that point, unit length, facing the caster.
    glm::vec3 normal{0.0f};
    /// Distance travelled from the origin along the direction, metres.
    float distance = 0.0f;
    /// Triangle index for mesh colliders, −1 otherwise.
    int triangleIndex = -1;

    /// The hit collider's transform.
    Transform* transform() const;
};
