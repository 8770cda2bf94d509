/*
 * Each late update rewrites the flare's brightness, but touches the light only when its enabled
 * state differs from what the hour needs.
 */
#include "platform/render/NightLamp.h"

#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/Shader.h"

void NightLamp::LateUpdate() {
    const bool night = Shader::GetGlobalFloat("_IS_DAY", 1.0f) < 0.5f;
    if (auto* flare = GetComponent<LensFlare>()) flare->brightness = night ? flareBrightness : 0.0f;
    if (auto* light = GetComponent<Light>(); light && light->IsEnabled() != night)
        light->SetEnabled(night);
}
