#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Object.h"

class GameObject;

/// Which frame a translation or rotation is expressed in.
enum class Space { World, Self };

/// Position, rotation and scale of a scene object, relative to its parent,
/// and its place in the hierarchy (parent and ordered children).
///
/// The world frame is left-handed: x right, y up, z forward. Euler angles are
/// degrees applied z, then x, then y; a positive yaw turns +z towards +x.
/// World values are derived from the parent chain and cached until something
/// above or at this transform changes.
class Transform : public Object {
public:
    explicit Transform(GameObject* owner);
    ~Transform() override;

    GameObject* gameObject() const { return owner_; }

    // Local pose, relative to the parent.
    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation);
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale);
    /// Degrees in [0, 360).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World pose.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    /// Scale in the world, ignoring any skew from rotated, non-uniform parents.
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    /// Turns the transform so that +z points along `direction` (world).
    void SetForward(const glm::vec3& direction);

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;

    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    /// Rotation only: unaffected by scale.
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const;
    /// Rotation and scale, no translation.
    glm::vec3 TransformVector(const glm::vec3& localVector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& worldVector) const;

    void Translate(const glm::vec3& offset, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    /// Points +z at `target`, with +y as close to `worldUp` as possible.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    /// Re-parents (null: to the scene root). With `worldPositionStays` the
    /// world pose is kept, otherwise the local pose is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A descendant by name or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    /// Bumped whenever this transform's world pose may have changed.
    std::uint64_t Version() const { return version_; }

private:
    friend class GameObject;
    friend class SceneManager;

    void Invalidate();
    void UpdateWorld() const;

    // The scene object tree (GameObject) owns and orders the children; the
    // transform keeps a pointer to its parent's transform for the maths.
    GameObject* owner_;
    Transform* parent_ = nullptr;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    mutable bool worldDirty_ = true;
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t version_ = 0;
};
