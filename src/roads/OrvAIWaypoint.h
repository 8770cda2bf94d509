#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

/// One waypoint of a mover's loop; its object's position is the waypoint.
/// The colour and radius are for the authoring visual.
class OrvAIWaypoint : public Component {
public:
    /// RGBA, 0…1.
    glm::vec4 color{0.0f, 0.0f, 1.0f, 1.0f};
    /// Metres.
    float radius = 0.5f;
    /// Authored; not used.
    std::string iconName;
};
