/*
 * Copies vectors, quaternions and rigid transforms between GLM and Bullet component by component,
 * with no change of axes or units. RigidPose composes, inverts and applies such transforms on the
 * GLM side and crosses to Bullet and back through the same functions.
 */
#pragma once
// Conversions between the game's GLM maths and Bullet's. The world frame maps
// 1:1 (see PhysicsWorld.h).
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

inline btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    // The glm::quat constructor takes w first and btQuaternion takes it last: identity is (1, 0,
    // 0, 0) here and (0, 0, 0, 1) in Bullet.
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

/// A rigid pose (no scale): what Bullet transforms hold.
struct RigidPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    glm::vec3 Apply(const glm::vec3& local) const { return position + rotation * local; }
    RigidPose operator*(const RigidPose& child) const {
        return RigidPose{Apply(child.position), glm::normalize(rotation * child.rotation)};
    }
    RigidPose Inverse() const {
        const glm::quat inverse = glm::inverse(rotation);
        // Apply rotates before it adds the position, so the inverse must rotate the negated
        // position back as well.
        return RigidPose{inverse * -position, inverse};
    }
    btTransform ToBullet() const { return ToBt(position, rotation); }
    static RigidPose FromBullet(const btTransform& t) {
        return RigidPose{ToGlm(t.getOrigin()), glm::normalize(ToGlm(t.getRotation()))};
    }
};
