/*
 * Stores a sphere's radius as a positive length and then reports the shape change.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kMinimumRadius = 0.001f;
}

void SphereCollider::SetRadius(float radius) {
    // A radius of -2 becomes 2, and 0 becomes 0.001.
    radius_ = std::max(std::abs(radius), kMinimumRadius);
    ShapeChanged();
}
