/*
 * Gives the road code its angle, stepping, segment distance and position text helpers. The
 * functions keep no state, and the degenerate inputs, such as zero vectors or a segment of no
 * length, are caught before a division.
 */
#include "roads/detail/RoadMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace RoadMath {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kTinyLengthSqr = 1e-15f;

float AngleFromDot(float dot, float lengthProduct) {
    if (lengthProduct < kTinyLengthSqr) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would return NaN. Perpendicular
    // vectors of lengths 1 and 2 give 0 / 2 and so 90 degrees.
    return std::acos(std::clamp(dot / lengthProduct, -1.0f, 1.0f)) * kRadToDeg;
}
}  // namespace

float AngleDegrees(const glm::vec3& from, const glm::vec3& to) {
    return AngleFromDot(glm::dot(from, to), std::sqrt(glm::dot(from, from) * glm::dot(to, to)));
}

float AngleDegrees(const glm::vec2& from, const glm::vec2& to) {
    return AngleFromDot(glm::dot(from, to), std::sqrt(glm::dot(from, from) * glm::dot(to, to)));
}

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& target, float maxDelta) {
    const glm::vec3 delta = target - from;
    const float lengthSqr = glm::dot(delta, delta);
    // Returning the target itself avoids overshoot and a division by zero; a negative maxDelta
    // skips the reach test and moves away from the target.
    if (lengthSqr == 0.0f || (maxDelta >= 0.0f && lengthSqr <= maxDelta * maxDelta)) return target;
    return from + delta / std::sqrt(lengthSqr) * maxDelta;
}

float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float lengthSqr = glm::dot(ab, ab);
    if (lengthSqr == 0.0f) return Distance(p, a);
    // Clamping keeps the nearest point on the segment: for a = (0,0,0), b = (4,0,0) and p =
    // (5,3,0), 20 / 16 becomes 1, so b is used.
    const float t = std::clamp(glm::dot(p - a, ab) / lengthSqr, 0.0f, 1.0f);
    return Distance(p, a + ab * t);
}

std::string FormatPosition(const glm::vec3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    return text;
}

}  // namespace RoadMath
