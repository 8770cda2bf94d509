#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

/// A cloud carried by the wind: moves its object by `velocity` (metres a
/// second, local axes) every physics step. `CloudControl` on the parent
/// brings it back when it leaves the sky's square.
class CloudDrift : public Component {
public:
    glm::vec3 velocity{2.0f, 0.0f, 1.2f};

    void FixedUpdate() override;
};
