/*
 * Blends a body's pose between physics steps; BeforeStep must run before the body moves, or both
 * ends of the blend are the same pose.
 */
#include "platform/render/StepInterpolation.h"

#include <algorithm>

#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

void StepInterpolation::BeforeStep(const Transform& body) {
    previousPosition_ = body.Position();
    previousRotation_ = body.Rotation();
    hasPrevious_ = true;
}

void StepInterpolation::DrawnPose(const Transform& body, glm::vec3& position,
                                  glm::quat& rotation) const {
    position = body.Position();
    rotation = body.Rotation();
    if (!hasPrevious_ || glm::distance(previousPosition_, position) > teleportMetres) return;
    const float t = std::clamp(Time::FixedStepAlpha(), 0.0f, 1.0f);
    // Going from x = 10 to 12 with t = 0.25 draws the body at 10.5.
    position = glm::mix(previousPosition_, position, t);
    rotation = glm::slerp(previousRotation_, rotation, t);
}
