#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Component.h"

/// Something on a level's course the bus may push about (a cone, a
/// barrier): it remembers where it stood at creation and registers with
/// `Levels`, which puts every obstacle back when the level restarts.
class Obstacle : public Component {
public:
    static constexpr const char* kTag = "Obstacle";

    /// Points the obstacle is worth.
    int points = 5;
    glm::vec3 startPosition{0.0f};
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void Awake() override;
    void OnDestroy() override;
    /// Tagged "Obstacle" again, back where it stood, and, when a physics
    /// body moves it, standing still.
    void Restart();
};
