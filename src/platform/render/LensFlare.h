#pragma once
#include <cstddef>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

/// A glowing billboard at its object's position: lamp flares of traffic
/// lights, headlights, brake and rear lights, street lamps. `brightness`
/// 0 hides it; 1 draws it `sizeMetres` across. The glow always faces the
/// camera, is added onto what is behind it, and is hidden where something
/// stands in front of it.
class LensFlare : public Component {
public:
    LensFlare();
    ~LensFlare() override;

    float brightness = 1.0f;
    glm::vec4 color{1.0f};
    float sizeMetres = 1.0f;
    /// Flares fade out between these distances (metres) from the camera.
    float fadeStartMetres = 150.0f;
    float fadeEndMetres = 250.0f;
    /// A lamp that shines one way (along the object's +z: head and rear
    /// lamps, traffic lights) is seen only from in front of it.
    bool directional = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T>
    friend class RegistryList;
    std::size_t registrySlot_ = static_cast<std::size_t>(-1);
};
