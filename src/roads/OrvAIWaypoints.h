#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class OrvAIWaypoint;

/// The loop of waypoints a waypoint mover (OrvAIController) drives.
class OrvAIWaypoints : public Component {
public:
    std::vector<ObjectPtr<OrvAIWaypoint>> waypoints;
    /// Colour of the authoring lines, RGBA.
    glm::vec4 color{0.0f, 0.0f, 1.0f, 1.0f};
};
