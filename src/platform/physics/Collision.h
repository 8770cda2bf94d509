#pragma once
#include <vector>

#include <glm/glm.hpp>

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point of a contact, seen from the object that receives the callback.
struct ContactPoint {
    /// World position of the contact, metres.
    glm::vec3 point{0.0f};
    /// Unit normal pointing from the other collider towards this one.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// Distance between the surfaces, metres; negative when they overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// What `OnCollisionEnter` / `OnCollisionExit` receive: the other side of a
/// contact. The pointers are valid during the callback only.
struct Collision {
    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's object (its tag and layer say what was hit).
    GameObject* gameObject = nullptr;
    /// The other collider's body, or null for static scenery.
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    /// Up to a few points of the contact (empty for an exit).
    std::vector<ContactPoint> contacts;
    /// Velocity of this side relative to the other at the start of the step
    /// in which the contact began (this − other), m/s.
    glm::vec3 relativeVelocity{0.0f};

    int ContactCount() const { return static_cast<int>(contacts.size()); }
};
