/*
 * Takes the six planes out of a combined projection and view matrix and tests world-space boxes
 * and points by their signed side of each plane.
 */
#pragma once
#include <array>

#include <glm/glm.hpp>

#include "platform/render/Bounds.h"

/// The six planes of a view volume, from an OpenGL clip matrix; a box is
/// outside when it lies wholly behind one plane.
class Frustum {
public:
    explicit Frustum(const glm::mat4& clipFromWorld) {
        // glm stores columns, so a row is gathered across all four.
        const auto row = [&](int i) {
            return glm::vec4(clipFromWorld[0][i], clipFromWorld[1][i], clipFromWorld[2][i],
                             clipFromWorld[3][i]);
        };
        const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        // Clip space keeps -w <= x <= w, so r3 + r0 is the left plane and r3 - r0 the right. They
        // stay unnormalised, as only the sign is used.
        planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    }

    bool Intersects(const Bounds& box) const {
        if (box.IsEmpty()) return false;
        for (const glm::vec4& plane : planes_) {
            const glm::vec3 n(plane);
            // The corner farthest along the normal; if even that is behind, the whole box is.
            const glm::vec3 far(n.x >= 0 ? box.max.x : box.min.x, n.y >= 0 ? box.max.y : box.min.y,
                                n.z >= 0 ? box.max.z : box.min.z);
            if (glm::dot(n, far) + plane.w < 0.0f) return false;
        }
        return true;
    }

    bool Contains(const glm::vec3& point) const {
        for (const glm::vec4& plane : planes_) {
            if (glm::dot(glm::vec3(plane), point) + plane.w < 0.0f) return false;
        }
        return true;
    }

private:
    std::array<glm::vec4, 6> planes_;
};
