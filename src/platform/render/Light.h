#pragma once
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

enum class LightType { Directional, Spot, Point };

/// A light shining along its object's +z (directional and spot lights).
///
/// The sun is a directional light; its colour's alpha scales it (the night
/// sets alpha 0, so nothing is lit by it), and turned to point upwards it
/// lights nothing either. Spot lights are the buses' headlights, point
/// lights the street lamps; the renderer uses the few nearest to the camera
/// (eight of each).
class Light : public Component {
public:
    Light();
    ~Light() override;

    LightType type = LightType::Directional;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    /// Metres (spot and point lights): nothing is lit beyond it.
    float range = 10.0f;
    /// Full cone angle in degrees (spot lights).
    float spotAngle = 30.0f;
    /// Whether it casts shadows (the sun only, on medium and high quality).
    bool shadows = false;

    /// The colour times intensity times the colour's alpha: what it adds.
    glm::vec3 Radiance() const { return glm::vec3(color) * intensity * color.w; }

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T>
    friend class RegistryList;
    std::size_t registrySlot_ = static_cast<std::size_t>(-1);
};
