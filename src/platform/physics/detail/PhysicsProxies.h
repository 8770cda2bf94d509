#pragma once
// What the physics world keeps for each registered collider, body and
// raycast vehicle. Bullet objects point back here through their user index
// (kColliderTag / kBodyTag) and user pointer.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/detail/BulletMath.h"

class Collider;
class Rigidbody;
class RaycastVehicle;
class VehicleAction;
struct BodyProxy;

inline constexpr int kColliderTag = 1;
inline constexpr int kBodyTag = 2;

/// How an object takes part in the simulation.
enum class MotionKind { Static, Kinematic, Dynamic };

/// Triangle data a mesh shape points into; lives as long as the shape.
struct MeshShapeData {
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

struct ColliderProxy {
    Collider* collider = nullptr;
    /// Index in the world's collider list.
    std::size_t slot = 0;
    /// Order of registration in this world: keys pairs and ties.
    std::uint32_t serial = 0;
    /// The body this collider belongs to, if any.
    BodyProxy* body = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<MeshShapeData> mesh;
    /// Own Bullet object: static colliders and triggers (also those riding
    /// on a body). Solid colliders of a body are children of its compound.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    bool shapeDirty = true;
    /// Solid child left out of its body (a mesh on a dynamic body).
    bool rejected = false;
    std::uint64_t syncedVersion = ~0ull;
    glm::vec3 builtScale{1.0f};
    /// Volume of the built shape (m³), for the body's centre of mass.
    float volume = 0.0f;

    /// A solid collider of a body: a child of the body's compound.
    bool IsCompoundChild() const { return body != nullptr && !IsTrigger(); }
    bool IsTrigger() const;
    MotionKind Kind() const;
    int Layer() const;
};

struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    std::size_t slot = 0;
    std::uint32_t serial = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    /// Stand-in shape of a body without colliders; it touches nothing.
    std::unique_ptr<btSphereShape> placeholder;
    /// Solid colliders attached to the body, in the order they came.
    std::vector<ColliderProxy*> solids;
    /// The solids built into the compound, in the order of its children.
    std::vector<ColliderProxy*> children;
    /// Triggers riding on the body.
    std::vector<ColliderProxy*> followers;
    /// Centre of mass in the object's rigid frame (metres, scale applied).
    glm::vec3 centerOfMass{0.0f};
    bool inWorld = false;
    bool shapeDirty = true;
    bool shapeless = true;
    std::uint64_t writtenVersion = ~0ull;
    glm::vec3 preStepVelocity{0.0f};

    MotionKind Kind() const;
    int Layer() const;
    /// Pose of the body's object (not of its centre of mass).
    RigidPose ObjectPose() const;
};

struct VehicleProxy {
    RaycastVehicle* vehicle = nullptr;
    /// A vehicle without a body on its object is reported once.
    bool missingBodyReported = false;
    BodyProxy* body = nullptr;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<VehicleAction> action;
};

/// The collider or body behind a Bullet object; one of the two is set.
struct ObjectRef {
    ColliderProxy* collider = nullptr;
    BodyProxy* body = nullptr;

    static ObjectRef Of(const btCollisionObject* object);
    /// The body the object belongs to (itself, or the one a trigger rides).
    BodyProxy* OwnerBody() const { return body ? body : (collider ? collider->body : nullptr); }
    MotionKind Kind() const;
    bool IsTrigger() const { return collider && collider->IsTrigger(); }
    int Layer() const;
    bool Shapeless() const { return body && body->shapeless; }
    /// The collider a contact or query result names, for compound children by
    /// child index (out-of-range indices fall back to the first child).
    ColliderProxy* ColliderAt(int childIndex) const;
};
