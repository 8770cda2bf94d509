#pragma once
#include "platform/physics/Collider.h"

/// A sphere collider centred on `Center()`. Under a non-uniform scale the
/// radius follows the largest scale component.
class SphereCollider : public Collider {
public:
    ShapeType Type() const override { return ShapeType::Sphere; }

    float Radius() const { return radius_; }
    /// Radius in metres, kept at least 1 mm.
    void SetRadius(float radius);

private:
    float radius_ = 0.5f;
};
