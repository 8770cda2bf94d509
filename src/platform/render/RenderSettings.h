#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/runtime/ObjectPtr.h"

class Light;
class Material;

/// The scene's lighting and sky, read by the renderer every frame.
/// Process-wide, like the global shader values; the values are the city's
/// defaults and a scene may change them.
///
/// Day and night: the renderer blends between the day and the night values
/// by the global shader value "_IS_DAY" (1 day, 0 night), so the game's
/// day/night switch only sets that value, the sky colour and the sun.
class RenderSettings {
public:
    /// The sun; when unset, the first enabled directional light.
    ObjectPtr<Light> sun;
    /// The sky material ("Citybus/Sky"; its "_Color" tints the sky).
    std::shared_ptr<Material> skybox;

    glm::vec3 skyZenithDay{0.28f, 0.52f, 0.86f};
    glm::vec3 skyHorizonDay{0.74f, 0.84f, 0.93f};
    glm::vec3 skyZenithNight{0.01f, 0.015f, 0.04f};
    glm::vec3 skyHorizonNight{0.05f, 0.07f, 0.13f};

    /// Light from the sky above and bounced from the ground below.
    glm::vec3 ambientSkyDay{0.42f, 0.47f, 0.55f};
    glm::vec3 ambientGroundDay{0.28f, 0.26f, 0.23f};
    glm::vec3 ambientSkyNight{0.07f, 0.08f, 0.13f};
    glm::vec3 ambientGroundNight{0.04f, 0.04f, 0.05f};

    bool fog = true;
    glm::vec3 fogColorDay{0.70f, 0.79f, 0.88f};
    glm::vec3 fogColorNight{0.04f, 0.05f, 0.09f};
    /// Exponential-squared fog density per metre.
    float fogDensityDay = 0.0018f;
    float fogDensityNight = 0.0035f;

    static RenderSettings& Current();
    /// Back to the defaults (tests, a new city).
    static void Reset();
};
