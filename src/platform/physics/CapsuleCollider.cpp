/*
 * Stores capsule dimensions without their sign and reports each change through ShapeChanged.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kMinimumRadius = 0.001f;
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::max(std::abs(radius), kMinimumRadius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::abs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Out-of-range axes go to the nearest valid one, so 5 becomes 2.
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}
