#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class Transform;

/// Draws a body that physics moves in fixed steps smoothly at any frame
/// rate: the pose is remembered before every physics step (`BeforeStep`,
/// from a FixedUpdate) and, when drawn, blended from it to the current pose
/// by how far game time has gone towards the next step
/// (`Time::FixedStepAlpha`). A body that jumped farther than
/// `teleportMetres` in one step is drawn where it is.
class StepInterpolation {
public:
    float teleportMetres = 5.0f;

    /// Call from FixedUpdate with the body's transform.
    void BeforeStep(const Transform& body);
    /// The pose to draw now, for `body`.
    void DrawnPose(const Transform& body, glm::vec3& position, glm::quat& rotation) const;
    /// Forgets the last step (after a teleport the body is drawn where it is).
    void Reset() { hasPrevious_ = false; }

private:
    glm::vec3 previousPosition_{0.0f};
    glm::quat previousRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasPrevious_ = false;
};
