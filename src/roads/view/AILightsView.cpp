/*
 * Hangs an amber glow on each turn lamp once, at Start, and does no work per frame.
 */
#include "roads/view/AILightsView.h"

#include "platform/render/LensFlare.h"
#include "platform/render/ModelParts.h"
#include "platform/runtime/GameObject.h"
#include "roads/AILights.h"

namespace {

constexpr glm::vec4 kAmber{1.0f, 0.55f, 0.05f, 1.0f};
constexpr float kGlowMetres = 0.7f;

void Glow(GameObject* lamp, bool rear) {
    // A lamp that is not set is skipped, so a car may have only some of the four.
    if (!lamp) return;
    LensFlare* flare =
        ModelParts::Flare(lamp->transform(), "Glow", glm::vec3(0.0f), kAmber, kGlowMetres, rear);
    flare->brightness = 1.0f;
}

}  // namespace

void AILightsView::Start() {
    const AILights* lights = GetComponent<AILights>();
    if (!lights) return;
    Glow(lights->yellowFL.Get(), false);
    Glow(lights->yellowFR.Get(), false);
    Glow(lights->yellowRL.Get(), true);
    Glow(lights->yellowRR.Get(), true);
}
