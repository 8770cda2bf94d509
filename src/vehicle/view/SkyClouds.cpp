/*
 * Builds a root object and hangs a number of cloud objects under it, each with a mesh of its own,
 * one shared material and its own drift. Place, size, puffs and speed are all drawn from a single
 * `Hash` sequence passed along by reference, so adding or removing a draw changes every cloud
 * after it.
 */
#include "vehicle/view/SkyClouds.h"

#include <cmath>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelParts.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/CloudControl.h"
#include "vehicle/CloudDrift.h"

namespace {
/// A small generator of the view's own (never the game's `Random`).
struct Hash {
    std::uint32_t state;
    float Next() {
        // The state wraps at 32 bits by design. The upper 24 bits are used, which a float holds
        // exactly, so the result lies in 0 to 1 and does not reach 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

std::shared_ptr<Material> CloudMaterial() {
    // A weak pointer shares the material among the clouds without keeping it alive: once the last
    // user is gone, the next call makes a new one.
    static std::weak_ptr<Material> shared;
    if (auto m = shared.lock()) return m;
    auto m = Material::Create(ShaderKind::Transparent, "Cloud");
    m->SetMainTexture(ProceduralTextures::Drop(64));
    m->SetColor("_Color", glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    m->SetColor("_TintColor", glm::vec4(glm::vec3(CloudControl::kTintGrey), 0.5f));
    shared = m;
    return m;
}

/// A cloud of `puffs` soft discs, `radius` metres across, facing up and down.
std::shared_ptr<const class Mesh> CloudMesh(Hash& hash, float radius, int puffs) {
    MeshBuilder b;
    for (int i = 0; i < puffs; ++i) {
        const float angle = hash.Next() * 6.2831853f;
        // The first puff sits in the middle and is a fifth larger, so the cloud has a core. For a
        // radius of 50 the others lie 17.5 to 40 m out, with z squeezed to 0.6 of that.
        const float away = (i == 0 ? 0.0f : 0.35f + 0.45f * hash.Next()) * radius;
        const glm::vec3 c(std::cos(angle) * away, (hash.Next() - 0.5f) * 6.0f,
                          std::sin(angle) * away * 0.6f);
        const float r = radius * (0.55f + 0.35f * hash.Next()) * (i == 0 ? 1.2f : 1.0f);
        const float shade = 0.9f + 0.1f * hash.Next();
        b.SetColor(glm::vec4(shade, shade, shade, 1.0f));
        // Each puff is two flat quads in the same place with opposite normals and opposite
        // winding, so each side has its own lighting.
        for (const glm::vec3 facing : {glm::vec3(0, -1, 0), glm::vec3(0, 1, 0)}) {
            const auto v0 = b.AddVertex(c + glm::vec3(-r, 0, -r), facing, {0, 0});
            const auto v1 = b.AddVertex(c + glm::vec3(-r, 0, r), facing, {0, 1});
            const auto v2 = b.AddVertex(c + glm::vec3(r, 0, r), facing, {1, 1});
            const auto v3 = b.AddVertex(c + glm::vec3(r, 0, -r), facing, {1, 0});
            if (facing.y < 0) {
                b.AddTriangle(v0, v2, v1);
                b.AddTriangle(v0, v3, v2);
            } else {
                b.AddTriangle(v0, v1, v2);
                b.AddTriangle(v0, v2, v3);
            }
        }
    }
    return b.Build("Cloud");
}
}  // namespace

GameObject* SkyClouds::Build(const glm::vec3& centre, int size, int count, std::uint32_t seed) {
    GameObject* root = GameObject::Create("Clouds");
    // Only x and z of the centre count; its height is replaced.
    root->transform().SetPosition(glm::vec3(centre.x, kHeightMetres, centre.z));
    Hash hash{seed ? seed : 1u};
    const float half = static_cast<float>(size) * 0.5f;
    for (int i = 0; i < count; ++i) {
        const float radius = 35.0f + 45.0f * hash.Next();
        // A size of 1000 spreads the clouds 500 m either way from the root, and up to 15 m above
        // or below it.
        const glm::vec3 at((hash.Next() * 2.0f - 1.0f) * half, (hash.Next() - 0.5f) * 30.0f,
                           (hash.Next() * 2.0f - 1.0f) * half);
        GameObject* cloud =
            ModelParts::Part(root->transform(), "Cloud " + std::to_string(i),
                             CloudMesh(hash, radius, 4 + i % 3), {CloudMaterial()}, at);
        if (auto* renderer = cloud->GetComponent<MeshRenderer>()) {
            renderer->castShadows = false;
            renderer->receiveShadows = false;
        }
        const float wind = 1.5f + 1.5f * hash.Next();
        // The fixed ratio gives all clouds one direction at different speeds: a wind of 2 moves a
        // cloud by (2, 0, 1.2).
        cloud->AddComponent<CloudDrift>()->velocity = glm::vec3(wind, 0.0f, wind * 0.6f);
    }
    root->AddComponent<CloudControl>()->size = size;
    return root;
}
