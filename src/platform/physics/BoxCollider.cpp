/*
 * Keeps box edges positive, so a size of (-2, 0, 1) becomes (2, 0.001, 1).
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>

namespace {
constexpr float kMinimumSize = 0.001f;
}

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = glm::max(glm::abs(size), glm::vec3(kMinimumSize));
    ShapeChanged();
}
