/*
 * Builds the named materials on first request and hands the same instance to later callers. Get
 * looks in the cache, then runs the matching entry of the maker table and stores the result; Copy
 * clones a cached material, and Clear empties the cache so that later requests build anew. The
 * helpers layer their settings: Lit sets colour and gloss, while Lamp and Textured build on it.
 */
#include "platform/render/MaterialLibrary.h"

#include <functional>
#include <map>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/Debug.h"

namespace {

using Maker = std::function<std::shared_ptr<Material>()>;

std::shared_ptr<Material> Lit(const char* name, glm::vec4 color, float gloss) {
    auto m = Material::Create(ShaderKind::Lit, name);
    m->SetColor(color);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// The switch starts at 0, so the emission colour is in place but the lamp begins unlit until the
// switch is raised.
std::shared_ptr<Material> Lamp(const char* name, glm::vec4 color, glm::vec4 emission) {
    auto m = Lit(name, color, 0.6f);
    m->SetColor("_EmissionColor", emission);
    m->SetFloat("_LightSwitch", 0.0f);
    return m;
}

std::shared_ptr<Material> Textured(const char* name, glm::vec4 color,
                                   std::shared_ptr<Texture2D> texture, float worldUv, float gloss) {
    auto m = Lit(name, color, gloss);
    m->SetMainTexture(std::move(texture));
    m->SetFloat("_WorldUV", worldUv);
    return m;
}

// The table stores only the lambdas; no material is made until Get runs its entry. std::less<>
// lets Get search by string_view without building a string.
const std::map<std::string, Maker, std::less<>>& Makers() {
    static const std::map<std::string, Maker, std::less<>> makers = {
        {"Asphalt",
         [] {
             return Textured("Asphalt", {0.33f, 0.33f, 0.35f, 1}, ProceduralTextures::Asphalt(),
                             4.0f, 0.08f);
         }},
        {"RoadMarking",
         [] {
             auto m = Lit("RoadMarking", {0.93f, 0.93f, 0.9f, 1}, 0.25f);
             m->SetFloat("_ZOffset", 1.0f);
             return m;
         }},
        {"Pavement",
         [] {
             return Textured("Pavement", {0.74f, 0.72f, 0.69f, 1}, ProceduralTextures::Paving(),
                             2.0f, 0.05f);
         }},
        {"Grass",
         [] {
             return Textured("Grass", {0.3f, 0.46f, 0.22f, 1}, ProceduralTextures::Grass(), 3.0f,
                             0.0f);
         }},
        {"Wall", [] { return Lit("Wall", glm::vec4(1.0f), 0.04f); }},
        {"Window",
         [] {
             auto m = Lit("Window", glm::vec4(1.0f), 0.75f);
             m->SetColor("_NightEmission", {1.0f, 0.78f, 0.46f, 1});
             m->SetFloat("_ZOffset", 1.0f);
             return m;
         }},
        {"Painted", [] { return Lit("Painted", glm::vec4(1.0f), 0.15f); }},
        {"LampGlow",
         [] {
             auto m = Lit("LampGlow", {0.92f, 0.92f, 0.88f, 1}, 0.3f);
             m->SetColor("_NightEmission", {1.0f, 0.86f, 0.62f, 1});
             return m;
         }},
        {"Glass", [] { return Material::Create(ShaderKind::Glass, "Glass"); }},
        {"CarPaint", [] { return Lit("CarPaint", glm::vec4(1.0f), 0.65f); }},
        {"BusBody",
         [] {
             auto m = Lit("BusBody", glm::vec4(1.0f), 0.55f);
             // The base colour stays white and the paint goes into three separate colours, which
             // can be changed one by one.
             m->SetColor("_Color0", {0.95f, 0.78f, 0.12f, 1});
             m->SetColor("_Color1", {0.12f, 0.35f, 0.75f, 1});
             m->SetColor("_Color2", {0.92f, 0.92f, 0.9f, 1});
             return m;
         }},
        {"CarLamp",
         [] {
             // White for both colours, since one material serves a car's white head lamps and red
             // rear lamps.
             auto m = Lamp("CarLamp", glm::vec4(1.0f), glm::vec4(1.0f));
             // Replaces the 0.6 that Lamp set.
             m->SetFloat("_Glossiness", 0.8f);
             return m;
         }},
        {"HeadLamp",
         [] {
             return Lamp("HeadLamp", {0.85f, 0.86f, 0.88f, 1}, {1.0f, 0.96f, 0.86f, 1});
         }},
        {"RearLamp",
         [] {
             return Lamp("RearLamp", {0.45f, 0.05f, 0.05f, 1}, {0.9f, 0.06f, 0.03f, 1});
         }},
        {"Indicator",
         [] {
             return Lamp("Indicator", {0.6f, 0.35f, 0.05f, 1}, {1.0f, 0.55f, 0.05f, 1});
         }},
        {"TrafficRed",
         [] {
             return Lamp("TrafficRed", {0.25f, 0.03f, 0.03f, 1}, {1.0f, 0.08f, 0.05f, 1});
         }},
        {"TrafficYellow",
         [] {
             return Lamp("TrafficYellow", {0.25f, 0.18f, 0.02f, 1}, {1.0f, 0.7f, 0.05f, 1});
         }},
        {"TrafficGreen",
         [] {
             return Lamp("TrafficGreen", {0.03f, 0.2f, 0.08f, 1}, {0.1f, 1.0f, 0.45f, 1});
         }},
        {"Display",
         [] {
             auto m = Lamp("Display", {0.08f, 0.08f, 0.08f, 1}, {1.0f, 0.55f, 0.08f, 1});
             // Overrides Lamp's 0, so the display is lit from the start.
             m->SetFloat("_LightSwitch", 0.8f);
             return m;
         }},
        {"Sky", [] { return Material::Create(ShaderKind::Sky, "Sky"); }},
        {"Rain",
         [] {
             auto m = Material::Create(ShaderKind::Particle, "Rain");
             m->SetColor("_TintColor", {0.42f, 0.45f, 0.5f, 0.35f});
             return m;
         }},
        {"RouteLine",
         [] {
             auto m = Material::Create(ShaderKind::Line, "RouteLine");
             m->SetMainTexture(ProceduralTextures::SoftLine());
             return m;
         }},
    };
    return makers;
}

std::map<std::string, std::shared_ptr<Material>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> cache;
    return cache;
}

}  // namespace

// The returned reference points into a map node, so adding other materials leaves it valid, but
// Clear ends it; copy the shared_ptr to keep the material.
const std::shared_ptr<Material>& MaterialLibrary::Get(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const auto& makers = Makers();
    auto maker = makers.find(name);
    if (maker == makers.end()) {
        Debug::LogError("MaterialLibrary: no material named \"" + std::string(name) + "\"");
        // Recurses just once, because "Painted" is in the table. The unknown name is not cached,
        // so each request for it logs again.
        return Get("Painted");
    }
    return cache.emplace(std::string(name), maker->second()).first->second;
}

// Changes to the copy do not reach other users of the name, and it is not cached; textures are
// still shared.
std::shared_ptr<Material> MaterialLibrary::Copy(std::string_view name) {
    return std::make_shared<Material>(*Get(name));
}

// Materials still held elsewhere live on, but the next Get makes a new instance with a new id, so
// old and new holders no longer change together.
void MaterialLibrary::Clear() {
    Cache().clear();
}
