/*
 * Assembles the child objects that models are made of: mesh parts, vehicle-style lamp flares and
 * street lamp lights. Each helper creates an object under the given parent, places it in the
 * parent's frame and adds its components. Named() supplies the material list that Part() hands to
 * a renderer. What is returned is for the caller to adjust further, above all the flares, which
 * start dark.
 */
#include "platform/render/ModelParts.h"

#include "platform/math/Rotations.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NightLamp.h"
#include "platform/runtime/GameObject.h"

namespace {
/// A rear lamp faces backwards: turned half round about y.
constexpr float kRearYawDegrees = 180.0f;
/// A street lamp lights the pavement and the road below it.
constexpr float kStreetLampIntensity = 1.2f;
constexpr float kStreetLampRangeMetres = 22.0f;
constexpr float kStreetLampFlareMetres = 1.6f;
}  // namespace

// The order of the names matters: material i draws sub-mesh i. The entries are the library's
// shared materials, so changing one changes every object using it; an object that needs its own
// look takes MaterialLibrary::Copy() instead.
ModelParts::Materials ModelParts::Named(std::initializer_list<const char*> names) {
    Materials out;
    for (const char* name : names)
        out.push_back(MaterialLibrary::Get(name));
    return out;
}

GameObject* ModelParts::Part(Transform& parent, const std::string& name,
                             std::shared_ptr<const Mesh> mesh, Materials materials,
                             const glm::vec3& at, float yawDegrees) {
    GameObject* part = GameObject::Create(name, parent);
    part->transform().SetLocalPosition(at);
    part->transform().SetLocalRotation(Rotations::Euler(0.0f, yawDegrees, 0.0f));
    auto* renderer = part->AddComponent<MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->SetSharedMaterials(std::move(materials));
    return part;
}

LensFlare* ModelParts::Flare(Transform& parent, const std::string& name, const glm::vec3& at,
                             const glm::vec4& color, float sizeMetres, bool rear) {
    GameObject* lamp = GameObject::Create(name, parent);
    lamp->transform().SetLocalPosition(at);
    // A directional flare shines along its object's +z, so without this half turn a rear lamp
    // would be seen from the front of the vehicle.
    if (rear) lamp->transform().SetLocalRotation(Rotations::Euler(0.0f, kRearYawDegrees, 0.0f));
    auto* flare = lamp->AddComponent<LensFlare>();
    flare->directional = true;
    flare->color = color;
    flare->sizeMetres = sizeMetres;
    // Hidden until the caller raises the brightness through the returned pointer.
    flare->brightness = 0.0f;
    return flare;
}

GameObject* ModelParts::StreetLampLight(Transform& parent, const glm::vec3& at) {
    GameObject* lamp = GameObject::Create("LampLight", parent);
    lamp->transform().SetLocalPosition(at);
    auto* light = lamp->AddComponent<Light>();
    light->type = LightType::Point;
    light->color = glm::vec4(1.0f, 0.82f, 0.55f, 1.0f);
    light->intensity = kStreetLampIntensity;
    light->range = kStreetLampRangeMetres;
    // Shares the light's object, so both sit at the same point. It stays non-directional, unlike
    // those from Flare(), and so is visible from all around.
    auto* flare = lamp->AddComponent<LensFlare>();
    flare->color = glm::vec4(1.0f, 0.85f, 0.6f, 0.9f);
    flare->sizeMetres = kStreetLampFlareMetres;
    lamp->AddComponent<NightLamp>()->flareBrightness = 1.0f;
    return lamp;
}
