#pragma once
#include "platform/physics/Collider.h"

/// A box collider: an axis-aligned box in the object's local frame, centred
/// on `Center()`, with edge lengths `Size()` (metres before scale).
class BoxCollider : public Collider {
public:
    ShapeType Type() const override { return ShapeType::Box; }

    const glm::vec3& Size() const { return size_; }
    /// Edge lengths in metres; each is kept at least 1 mm.
    void SetSize(const glm::vec3& size);

private:
    glm::vec3 size_{1.0f};
};
