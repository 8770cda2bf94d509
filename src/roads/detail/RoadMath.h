#pragma once
#include <cmath>
#include <string>

#include <glm/glm.hpp>

/// Small geometry shared by the road code. Every function works in float,
/// the way the road data is stored, so a bake gives the same numbers on
/// every run.
namespace RoadMath {

/// Two positions are the same road position when their squared distance is
/// below this (about 0.01 mm apart).
inline constexpr float kSamePositionSqr = 1e-10f;

/// Whether two positions count as one (squared distance below 1e-10).
inline bool SamePosition(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < kSamePositionSqr;
}
inline bool SamePosition(const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 d = a - b;
    return glm::dot(d, d) < kSamePositionSqr;
}

/// Straight distance in metres; every nearest-point query orders by it.
inline float Distance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

/// `v` scaled to length 1; the zero vector when `v` is shorter than 1e-5.
inline glm::vec3 Normalized(const glm::vec3& v) {
    const float length = std::sqrt(glm::dot(v, v));
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

/// Unsigned angle between two directions in degrees (0 when either is zero).
float AngleDegrees(const glm::vec3& from, const glm::vec3& to);
float AngleDegrees(const glm::vec2& from, const glm::vec2& to);

/// `from` moved towards `target` by at most `maxDelta` metres.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& target, float maxDelta);

/// The right-hand direction of a horizontal forward direction (the world
/// frame is left-handed: facing +z, right is +x).
inline glm::vec3 RightOf(const glm::vec3& forward) {
    return glm::vec3(forward.z, 0.0f, -forward.x);
}

/// Distance from `p` to the segment a–b (to `a` when the segment is a point).
float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);

/// "(x.x, y.y, z.z)": how positions appear in the game's log lines.
std::string FormatPosition(const glm::vec3& p);

}  // namespace RoadMath
