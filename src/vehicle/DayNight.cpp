/*
 * Switches the scene between day and night when a bus line is selected. The handler picks SetDay
 * or SetNight, which set isDay and leave the rest to Apply, where the flag reaches the shaders,
 * sky, sun and car lamps. The sun and sky are looked up again on each Apply until they are found.
 */
#include "vehicle/DayNight.h"

#include "core/ControlledLine.h"
#include "hubs/GameEvents.h"
#include "platform/math/Rotations.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/runtime/GameObject.h"

namespace {
constexpr float kDayElevation = 50.0f;
constexpr float kNightElevation = -50.0f;
const glm::vec4 kNightSky(0.1f, 0.1f, 0.1f, 1.0f);
}  // namespace

void DayNight::Awake() {
    FindSunAndSky();
    Shader::SetGlobalFloat("_IS_DAY", 1.0f);
    if (skybox) skybox->SetColor(glm::vec4(1.0f));
}

void DayNight::FindSunAndSky() {
    RenderSettings& settings = RenderSettings::Current();
    // An assigned `light` object takes precedence: if it carries no Light, the settings' sun is
    // not tried.
    if (!_light.Get()) {
        if (GameObject* sun = light.Get())
            _light = sun->GetComponent<Light>();
        else if (Light* sun = settings.sun.Get()) {
            _light = sun;
            light = sun->gameObject();
        }
    }
    if (!skybox) skybox = settings.skybox;
}

void DayNight::OnEnable() {
    connections_.Connect(GameEvents::OnBusLineSelected, this, &DayNight::HandleOnBusLineSelected);
}

void DayNight::OnDisable() {
    connections_.DisconnectAll();
}

void DayNight::OnDestroy() {
    // The value is global and outlives this component, so it must not stay at night.
    Shader::SetGlobalFloat("_IS_DAY", 1.0f);
}

void DayNight::HandleOnBusLineSelected(BusLine* line) {
    // A line that is not a ControlledLine is driven by day.
    const ControlledLine* played = ObjectPtr<BusLine>::FromAddress(line).As<ControlledLine>();
    if (played && played->AtNight())
        SetNight();
    else
        SetDay();
}

void DayNight::SetDay() {
    isDay = true;
    Apply();
}

void DayNight::SetNight() {
    isDay = false;
    Apply();
}

void DayNight::Apply() {
    // The city's sun and sky may be made after this component.
    FindSunAndSky();
    Shader::SetGlobalFloat("_IS_DAY", isDay ? 1.0f : 0.0f);
    if (skybox) skybox->SetColor(isDay ? glm::vec4(1.0f) : kNightSky);
    if (Light* sun = _light.Get()) {
        // The sun keeps its bearing; only its height changes.
        const glm::vec3 euler = Rotations::ToEuler(sun->transform().Rotation());
        // Roll is reset to 0.
        sun->transform().SetRotation(
            Rotations::Euler(isDay ? kDayElevation : kNightElevation, euler.y, 0.0f));
        // Only the alpha changes, so the sun's tint survives the night.
        sun->color.w = isDay ? 1.0f : 0.0f;
    }
    MaterialLibrary::Get("CarLamp")->SetFloat("_LightSwitch", isDay ? 0.0f : 1.0f);
}
