/*
 * Builds the three rain templates from one recipe, differing only in the values of a `RainStyle`.
 * Each registered factory creates a fresh object when the template is instantiated.
 */
#include "vehicle/RainPrefabs.h"

#include "platform/render/MaterialLibrary.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"

namespace {
struct RainStyle {
    const char* path;
    float fallSpeed;
    float size;
    float stretch;
    glm::vec4 colour;
};

void RegisterStyle(const RainStyle& style) {
    // `style` is captured by value: the factory runs later, when the temporary passed by
    // `Register` is gone.
    Resources::RegisterPrefab(style.path, [style](std::string_view, Transform* parent) {
        GameObject* rain =
            parent ? GameObject::Create("Rain", *parent) : GameObject::Create("Rain");
        ParticleSystem* drops = rain->AddComponent<ParticleSystem>();
        drops->SetSharedMaterial(MaterialLibrary::Get("Rain"));
        drops->shapeBoxSize = glm::vec3(40.0f, 2.0f, 40.0f);
        drops->startVelocity = glm::vec3(0.8f, -style.fallSpeed, 0.4f);
        // Makes drops of each style travel 14 m down at their start speed: 14 / 9 = 1.56 s for
        // soft rain, 1 s for rain, 0.78 s for heavy rain.
        drops->startLifetime = 14.0f / style.fallSpeed;
        drops->startSize = style.size;
        drops->stretch = style.stretch;
        drops->startColor = style.colour;
        // No drops fall until `RainFollower` sets a rate.
        drops->emissionRate = 0.0f;
        drops->maxParticles = 6000;
        return rain;
    });
}
}  // namespace

void RainPrefabs::Register() {
    RegisterStyle({kSoftRain, 9.0f, 0.018f, 0.04f, {0.8f, 0.85f, 0.95f, 0.45f}});
    RegisterStyle({kRain, 14.0f, 0.025f, 0.05f, {0.8f, 0.85f, 0.95f, 0.6f}});
    RegisterStyle({kHeavyRain, 18.0f, 0.03f, 0.06f, {0.78f, 0.82f, 0.92f, 0.7f}});
}
