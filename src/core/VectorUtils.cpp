#include "core/VectorUtils.h"

#include <cmath>

float VectorUtils::SignedAngleY(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec2 a = xz(from);
    const glm::vec2 b = xz(to);
    // In the left-handed frame a clockwise turn seen from above takes +z to +x.
    const float cross = a.y * b.x - a.x * b.y;
    const float dot = glm::dot(a, b);
    return std::atan2(cross, dot) * 57.29577951308232f;
}
