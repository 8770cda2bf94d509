#pragma once
#include "platform/physics/Collider.h"

/// A capsule collider: a cylinder with hemispherical ends, centred on
/// `Center()`, its axis along local x, y or z (`Direction()`: 0, 1, 2).
/// `Height()` is the full length including both ends.
class CapsuleCollider : public Collider {
public:
    ShapeType Type() const override { return ShapeType::Capsule; }

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    /// Full length tip to tip in metres; never less than twice the radius.
    float Height() const { return height_; }
    void SetHeight(float height);
    /// Axis index: 0 = x, 1 = y (default), 2 = z.
    int Direction() const { return direction_; }
    void SetDirection(int axis);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};
