#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Component.h"

/// A car of a level that can be put back where it started: it records its
/// pose before its first frame, and `Restart` restores it and asks its
/// waypoint mover (OrvAIController) to start its loop again.
class AICar : public Component {
public:
    glm::vec3 initPosition{0.0f};
    glm::quat initRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void Start() override;
    /// Back to the recorded pose; sends "restartMover" to its own object.
    /// Called by AIManager::Restart.
    void Restart();
};
