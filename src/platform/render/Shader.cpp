/*
 * Holds the fixed table of shader descriptions and the process-wide shader values. The table is
 * built on first use and never changes afterwards, so the pointers and references that `Find`,
 * `Get` and `FindProperty` give into it stay valid while the program runs. Table lookups go from
 * the front and compare whole names, case included. The globals are a separate store with one map
 * for floats and one for colours, so a float and a colour can share a name without clashing.
 */
#include "platform/render/Shader.h"

#include <map>

#include "platform/runtime/Assert.h"

namespace {

ShaderProperty Float(std::string name, float value) {
    return ShaderProperty{std::move(name), ShaderPropertyType::Float, value, glm::vec4(0.0f)};
}
ShaderProperty Color(std::string name, glm::vec4 value) {
    return ShaderProperty{std::move(name), ShaderPropertyType::Color, 0.0f, value};
}
// There is no image in a texture property, only the default colour white, which leaves a product
// such as `_Color` × `_MainTex` unchanged.
ShaderProperty Tex(std::string name) {
    return ShaderProperty{std::move(name), ShaderPropertyType::Texture, 0.0f, glm::vec4(1.0f)};
}

// Shared by the Lit and Transparent entries, so a property added here appears in both.
std::vector<ShaderProperty> LitProperties() {
    return {Color("_Color", glm::vec4(1.0f)),  Tex("_MainTex"),
            Color("_Color0", glm::vec4(1.0f)), Color("_Color1", glm::vec4(1.0f)),
            Color("_Color2", glm::vec4(1.0f)), Color("_EmissionColor", glm::vec4(0, 0, 0, 1)),
            Float("_LightSwitch", 1.0f),       Color("_NightEmission", glm::vec4(0, 0, 0, 1)),
            Float("_Glossiness", 0.1f),        Float("_WorldUV", 0.0f),
            Float("_ZOffset", 0.0f),           Float("_Waves", 0.0f)};
}

// The table is a static inside a function, so it is ready even when another file's static
// initialiser looks up a shader. C++ runs the initialiser once, even if several threads arrive
// together.
const std::vector<Shader>& All() {
    static const std::vector<Shader> shaders = [] {
        std::vector<Shader> list;
        list.emplace_back("Citybus/Lit", ShaderKind::Lit, BlendMode::Opaque, kGeometryQueue, false,
                          LitProperties());
        list.emplace_back(
            "Citybus/Unlit", ShaderKind::Unlit, BlendMode::Opaque, kGeometryQueue, false,
            std::vector<ShaderProperty>{Color("_Color", glm::vec4(1.0f)), Tex("_MainTex")});
        list.emplace_back(
            "Citybus/Glass", ShaderKind::Glass, BlendMode::AlphaBlend, kTransparentQueue, true,
            std::vector<ShaderProperty>{Color("_Color", glm::vec4(0.5f, 0.6f, 0.68f, 0.22f)),
                                        Float("_Cutoff", 0.0f), Float("_Glossiness", 0.8f)});
        list.emplace_back("Citybus/Transparent", ShaderKind::Transparent, BlendMode::AlphaBlend,
                          kTransparentQueue, false, LitProperties());
        list.emplace_back("Citybus/Sky", ShaderKind::Sky, BlendMode::Opaque, kBackgroundQueue, true,
                          std::vector<ShaderProperty>{Color("_Color", glm::vec4(1.0f))});
        // The offsets order the blended kinds, as lower queues draw first: glass and transparent
        // surfaces at 3000, particles at 3100, lines at 3200, flares at 3300.
        list.emplace_back(
            "Citybus/Particle", ShaderKind::Particle, BlendMode::AlphaBlend,
            kTransparentQueue + 100, true,
            std::vector<ShaderProperty>{Color("_TintColor", glm::vec4(0.5f)), Tex("_MainTex")});
        list.emplace_back(
            "Citybus/Line", ShaderKind::Line, BlendMode::AlphaBlend, kTransparentQueue + 200, true,
            std::vector<ShaderProperty>{Color("_Color", glm::vec4(1.0f)), Tex("_MainTex")});
        list.emplace_back("Citybus/Flare", ShaderKind::Flare, BlendMode::Additive,
                          kTransparentQueue + 300, true,
                          std::vector<ShaderProperty>{Color("_Color", glm::vec4(1.0f))});
        return list;
    }();
    return shaders;
}

// `std::less<>` lets the maps be searched with a `string_view` without building a string for each
// lookup.
struct Globals {
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, glm::vec4, std::less<>> colors;
};

Globals& TheGlobals() {
    static Globals globals;
    return globals;
}

}  // namespace

Shader::Shader(std::string name, ShaderKind kind, BlendMode blend, int queue, bool doubleSided,
               std::vector<ShaderProperty> properties)
    : name_(std::move(name)),
      kind_(kind),
      blend_(blend),
      renderQueue_(queue),
      doubleSided_(doubleSided),
      properties_(std::move(properties)) {}

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& shader : All()) {
        if (shader.name_ == name) return &shader;
    }
    return nullptr;
}

// Returns the first entry of the kind, so a second entry with the same kind could be reached only
// by name.
const Shader& Shader::Get(ShaderKind kind) {
    for (const Shader& shader : All()) {
        if (shader.kind_ == kind) return shader;
    }
    CITYBUS_ASSERT(false, "every shader kind has a shader");
    // Gives "Citybus/Lit", the first entry, if execution continues past the assert.
    return All().front();
}

const ShaderProperty* Shader::FindProperty(std::string_view property) const {
    for (const ShaderProperty& p : properties_) {
        if (p.name == property) return &p;
    }
    return nullptr;
}

// The name is copied into a string only the first time it is set; later calls overwrite the value
// in place.
void Shader::SetGlobalFloat(std::string_view name, float value) {
    auto& floats = TheGlobals().floats;
    auto it = floats.find(name);
    if (it == floats.end()) {
        floats.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

float Shader::GetGlobalFloat(std::string_view name, float fallback) {
    const auto& floats = TheGlobals().floats;
    auto it = floats.find(name);
    return it == floats.end() ? fallback : it->second;
}

void Shader::SetGlobalColor(std::string_view name, const glm::vec4& value) {
    auto& colors = TheGlobals().colors;
    auto it = colors.find(name);
    if (it == colors.end()) {
        colors.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

// Returns a copy, so the result is unaffected by a later `SetGlobalColor` or `ResetGlobals`.
glm::vec4 Shader::GetGlobalColor(std::string_view name, const glm::vec4& fallback) {
    const auto& colors = TheGlobals().colors;
    auto it = colors.find(name);
    return it == colors.end() ? fallback : it->second;
}

// Empties both maps together; each getter then gives its caller's fallback until the name is set
// again.
void Shader::ResetGlobals() {
    TheGlobals() = Globals{};
}
