#pragma once
#include "platform/runtime/Component.h"

class Transform;

/// Poses a figure made by FigureGeometry::Spawn each frame: standing,
/// walking (legs and arms swing, `strideHz` steps a second), climbing
/// (knees lifted high, as on the bus's steps) or sitting (legs forward;
/// the game puts the figure's hips on the seat). Game code sets `pose` (and `speed` for
/// the walk); this only moves the limbs, never the figure itself.
class FigureAnimator : public Component {
public:
    enum class Pose { Stand, Walk, Climb, Sit };

    Pose pose = Pose::Stand;
    /// Steps per second while walking or climbing.
    float strideHz = 1.8f;
    /// Degrees the legs swing forward and back while walking.
    float swingDegrees = 28.0f;

    void Start() override;
    void LateUpdate() override;

private:
    void Apply(float legL, float legR, float armL, float armR);
    Transform* body_ = nullptr;
    Transform* leftArm_ = nullptr;
    Transform* rightArm_ = nullptr;
    Transform* leftLeg_ = nullptr;
    Transform* rightLeg_ = nullptr;
    float phase_ = 0.0f;
};
