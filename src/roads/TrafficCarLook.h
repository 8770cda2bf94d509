#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

/// How a traffic car looks, for the renderer: its model (the template's
/// name) and its body colour. Lamps are LightLamp objects under "Lamps".
class TrafficCarLook : public Component {
public:
    std::string model;
    /// Linear RGB, 0…1.
    glm::vec3 bodyColour{0.8f};
};
