#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

/// Conversions between quaternions and the game's Euler angles: degrees,
/// applied z, then x, then y (so q = yaw * pitch * roll).
namespace Rotations {

glm::quat Euler(const glm::vec3& degrees);
inline glm::quat Euler(float x, float y, float z) {
    return Euler(glm::vec3(x, y, z));
}
/// Degrees, each in [0, 360).
glm::vec3 ToEuler(const glm::quat& rotation);
/// Rotation by `degrees` about `axis`.
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
/// Rotation that turns +z to `forward` with +y towards `up` (left-handed look).
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
/// Shortest rotation turning `from` into `to`.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
/// Angle between two rotations in degrees.
float Angle(const glm::quat& a, const glm::quat& b);
/// Turns `from` towards `to` by at most `maxDegrees`.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);

}  // namespace Rotations
