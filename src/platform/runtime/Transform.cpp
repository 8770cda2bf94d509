/*
 * Keeps a local pose as the source of truth and derives world values from it on demand. Setters
 * change the local fields and call Invalidate, which marks the whole subtree dirty; world getters
 * reach UpdateWorld, which recomputes through the parent chain only when dirty. World setters
 * first convert their input into the parent's frame. Child lists belong to the owning GameObject,
 * so hierarchy calls are passed on to it.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/Rotations.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/GameObject.h"

Transform::Transform(GameObject* owner) : owner_(owner) {}
Transform::~Transform() = default;

void Transform::SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    Invalidate();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Normalised so that rounding errors from repeated rotations don't build up into a scaling
    // quaternion.
    localRotation_ = glm::normalize(rotation);
    Invalidate();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    Invalidate();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return Rotations::ToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(Rotations::Euler(degrees));
}

glm::vec3 Transform::Position() const {
    // Column 3 of the matrix holds the translation.
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& position) {
    // With an unrotated, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) is stored
    // as local (2, 0, 0).
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
    // World rotation is parent times local, so the parent's inverse is applied on the left to get
    // the local part.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const {
    return Rotations::ToEuler(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Rotations::Euler(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(position);
        localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * rotation);
    } else {
        localPosition_ = position;
        localRotation_ = glm::normalize(rotation);
    }
    // One call for both fields, so the subtree is walked once and the version rises by one instead
    // of two.
    Invalidate();
}

glm::vec3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::SetForward(const glm::vec3& direction) {
    SetRotation(Rotations::LookRotation(direction));
}

// The reference points into the cache, whose contents change at the first read after an
// Invalidate; copy the matrix to keep an old pose.
const glm::mat4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    // Undo translation, rotation and scale one after the other: exact for
    // the usual uniform or axis-aligned scales and cheaper than an inverse.
    const glm::vec3 parentLocal = parent_ ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
    const glm::vec3 unrotated = glm::inverse(localRotation_) * (parentLocal - localPosition_);
    // Every scale component must be non-zero here. At local position (1, 0, 0) with scale 2 and no
    // rotation, the parent-space point (5, 0, 0) becomes (2, 0, 0).
    return unrotated / localScale_;
}

glm::vec3 Transform::TransformDirection(const glm::vec3& localDirection) const {
    return Rotation() * localDirection;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& worldDirection) const {
    return glm::inverse(Rotation()) * worldDirection;
}

glm::vec3 Transform::TransformVector(const glm::vec3& localVector) const {
    // A w of 0 cancels the matrix's translation column.
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(localVector, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& worldVector) const {
    const glm::vec3 parentLocal =
        parent_ ? parent_->InverseTransformVector(worldVector) : worldVector;
    return (glm::inverse(localRotation_) * parentLocal) / localScale_;
}

void Transform::Translate(const glm::vec3& offset, Space relativeTo) {
    // The offset is rotated but not scaled, so moving by 1 covers one world unit even at scale 2.
    const glm::vec3 worldOffset = relativeTo == Space::Self ? TransformDirection(offset) : offset;
    SetPosition(Position() + worldOffset);
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    const glm::quat delta = Rotations::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; on the left, as below,
        // about the world axes.
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat delta = Rotations::AngleAxis(degrees, axis);
    // The offset from the pivot is rotated and added back, and the orientation turns by the same
    // amount. A quarter turn about +y around the origin takes an object from (0, 0, 1) to (1, 0,
    // 0).
    SetPositionAndRotation(point + delta * (Position() - point), delta * Rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(Rotations::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) {
    LookAt(target.Position(), worldUp);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParentObject(parent ? parent->owner_ : nullptr, worldPositionStays);
}

Transform* Transform::Root() {
    Transform* root = this;
    while (root->parent_)
        root = root->parent_;
    return root;
}

int Transform::ChildCount() const {
    return owner_->ChildCount();
}

Transform* Transform::GetChild(int index) const {
    CITYBUS_ASSERT(index >= 0 && index < ChildCount(), "child index out of range");
    return &owner_->Child(index)->transform();
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = owner_->SiblingOwners();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == owner_) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    owner_->MoveInSiblings(index);
}

void Transform::SetAsLastSibling() {
    // An index beyond any real child count, which leaves it to MoveInSiblings to settle on the
    // last place.
    SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // Without a slash, head is the whole path. Only direct children are compared with it, so a
    // deeper object needs its full path.
    const std::string_view head = path.substr(0, slash);
    for (int i = 0; i < ChildCount(); ++i) {
        Transform* child = GetChild(i);
        if (child->owner_->name != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed branch doesn't end the search: for "A/B", if the first child named A has no B,
        // the next child named A is tried.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// A transform counts as a child of itself, since the walk starts at this.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Visits children even when they are already dirty, because each one's version must rise with
// every change above it.
void Transform::Invalidate() {
    ++version_;
    worldDirty_ = true;
    for (int i = 0; i < owner_->ChildCount(); ++i)
        owner_->Child(i)->transform_.Invalidate();
}

void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    // Applied to a point from right to left: scale, then rotation, then translation.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_) {
        localToWorld_ = parent_->LocalToWorldMatrix() * local;
        // Rotation is carried down separately because the matrix also contains scale, and can
        // contain skew, so it can't simply be read back as a quaternion.
        worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
}
