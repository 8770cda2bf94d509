#pragma once
#include <glm/glm.hpp>

/// Ground-plane helpers used by the road, spawn-zone and map code.
class VectorUtils {
public:
    /// The ground-plane 2-vector (v.x, v.z) of a 3-vector.
    static glm::vec2 xz(const glm::vec3& v) { return glm::vec2(v.x, v.z); }
    /// The 3-vector (p.x, height, p.y) of a ground-plane point.
    static glm::vec3 to3D(const glm::vec2& p, float height) { return glm::vec3(p.x, height, p.y); }
    /// Signed angle in degrees from `from` to `to` about +y, positive when
    /// `to` is turned clockwise seen from above.
    static float SignedAngleY(const glm::vec3& from, const glm::vec3& to);
};
