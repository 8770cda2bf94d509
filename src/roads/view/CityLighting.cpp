/*
 * Awake creates one directional light, registers it and a sky material in the render settings, and
 * ends in SetNight, which switches sun, sky, car lamps and the global day value together.
 */
#include "roads/view/CityLighting.h"

#include "platform/math/Rotations.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/runtime/GameObject.h"

namespace {
/// Sun elevation by day and (below the horizon) by night, and its bearing,
/// degrees.
constexpr float kDayElevation = 50.0f;
constexpr float kNightElevation = -50.0f;
constexpr float kBearing = -35.0f;
const glm::vec4 kSunColor(1.0f, 0.95f, 0.86f, 1.0f);
constexpr float kSunIntensity = 2.4f;
}  // namespace

void CityLighting::Awake() {
    GameObject* sun = GameObject::Create("Sun", transform());
    Light* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = kSunColor;
    light->intensity = kSunIntensity;
    light->shadows = true;
    sun_ = light;
    RenderSettings& settings = RenderSettings::Current();
    settings.sun = light;
    // A copy, because SetNight recolours it and the library's own sky should stay as it is.
    settings.skybox = MaterialLibrary::Copy("Sky");
    // Comes last, since it works on the sun and skybox set above.
    SetNight(false);
}

void CityLighting::OnDestroy() {
    // The global value outlives this component, so it goes back to day for whatever is drawn next.
    Shader::SetGlobalFloat("_IS_DAY", 1.0f);
}

void CityLighting::SetNight(bool night) {
    night_ = night;
    Shader::SetGlobalFloat("_IS_DAY", night ? 0.0f : 1.0f);
    RenderSettings& settings = RenderSettings::Current();
    if (settings.skybox)
        settings.skybox->SetColor(night ? glm::vec4(0.1f, 0.1f, 0.1f, 1.0f) : glm::vec4(1.0f));
    if (Light* sun = sun_.Get()) {
        sun->transform().SetRotation(
            Rotations::Euler(night ? kNightElevation : kDayElevation, kBearing, 0.0f));
        // The colour's fourth component goes to zero at night along with the lowered sun.
        sun->color.w = night ? 0.0f : 1.0f;
    }
    MaterialLibrary::Get("CarLamp")->SetFloat("_LightSwitch", night ? 1.0f : 0.0f);
}
