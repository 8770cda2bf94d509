/*
 * Converts between quaternions, Euler angles in degrees and direction vectors, and measures or
 * limits the turn between two rotations. Euler and ToEuler share one multiplication order, so a
 * change to either must be matched in the other. RotateTowards relies on Angle to turn a limit in
 * degrees into a slerp fraction. The vector-based builders handle parallel inputs apart, because
 * their cross products vanish there.
 */
#include "platform/math/Rotations.h"

#include <algorithm>
#include <cmath>

namespace Rotations {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative number can round to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
}  // namespace

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

glm::quat Euler(const glm::vec3& degrees) {
    const glm::quat yaw = glm::angleAxis(degrees.y * kDegToRad, glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(degrees.x * kDegToRad, glm::vec3(1, 0, 0));
    const glm::quat roll = glm::angleAxis(degrees.z * kDegToRad, glm::vec3(0, 0, 1));
    return yaw * pitch * roll;
}

glm::vec3 ToEuler(const glm::quat& rotation) {
    // M = Ry(y) Rx(x) Rz(z); glm matrices index [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // In this order the element equals -sin(x), which yields pitch directly.
    const float m12 = m[2][1];
    float x, y, z;
    if (std::abs(m12) < 0.99999f) {
        // asin keeps x within -90 to 90 degrees, so cos(x) is positive and cancels out of both
        // atan2 calls. Other inputs return as an equal rotation: Euler(120, 0, 0) reads back as
        // (60, 180, 180).
        x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: roll folds into yaw.
        x = m12 < 0.0f ? 1.5707963f : -1.5707963f;
        // Only the difference or sum of yaw and roll is known here: Euler(90, 30, 10) reads back
        // as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return glm::vec3(Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / length;
    glm::vec3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {
        // Up and forward are parallel: pick any right angle to forward.
        right = glm::cross(std::abs(f.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), f);
    }
    right = glm::normalize(right);
    // With up = +y and f = +z, right is +x and this gives +y again; the operand order keeps the
    // basis a pure rotation, as quat_cast needs.
    const glm::vec3 u = glm::cross(f, right);
    glm::mat3 basis;
    basis[0] = right;
    basis[1] = u;
    basis[2] = f;
    return glm::normalize(glm::quat_cast(basis));
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 a = glm::normalize(from);
    const glm::vec3 b = glm::normalize(to);
    const float d = glm::dot(a, b);
    if (d > 0.999999f) return glm::quat(1, 0, 0, 0);
    // Opposite vectors would make the quaternion below zero length, so make a half turn about an
    // axis perpendicular to a.
    if (d < -0.999999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 1, 0), a);
        return glm::angleAxis(3.14159265f, glm::normalize(axis));
    }
    // Normalising yields the half angle without trigonometry: at 90 degrees d is 0 and w becomes
    // 0.707, the cosine of 45.
    return glm::normalize(glm::quat(1.0f + d, glm::cross(a, b)));
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence abs; the cap keeps rounding from pushing acos out of
    // its domain.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace Rotations
