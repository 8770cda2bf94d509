#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

enum class ShaderPropertyType { Float, Color, Texture };

/// A named input of a shader with its default.
struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    float defaultFloat = 0.0f;
    glm::vec4 defaultColor{1.0f};
};

/// The drawing programs the renderer has; each shader name maps to one.
enum class ShaderKind { Lit, Unlit, Glass, Transparent, Sky, Particle, Line, Flare };
enum class BlendMode { Opaque, AlphaBlend, Additive };

/// Draw order buckets: lower queues draw first; from `kTransparentQueue`
/// on, things are drawn back to front with blending.
constexpr int kBackgroundQueue = 1000;
constexpr int kGeometryQueue = 2000;
constexpr int kTransparentQueue = 3000;

/// A shader: a name ("Citybus/Lit"…), the properties a material of it has,
/// and how it blends. The set is fixed; `Find` looks one up by name.
///
/// The shaders and what their properties do:
/// - "Citybus/Lit": the sun, ambient light, fog, headlight spots and lamps.
///   `_Color` (tint), `_MainTex`, `_Color0`…`_Color2` (livery for vertices of
///   paint slot 1…3), `_EmissionColor` × vertex colour × `_LightSwitch`
///   (lamps: 0 off, 1 low, 2 high, 4 dashboard), `_NightEmission` (glows
///   while `_IS_DAY` is 0: lit windows, street-lamp heads; vertex alpha
///   masks both emissions),
///   `_Glossiness` 0…1, `_WorldUV` (> 0: texture from world x, z every that
///   many metres, so overlapping road pieces match), `_ZOffset` (> 0: drawn
///   pulled towards the camera, for markings on a surface).
/// - "Citybus/Unlit": `_Color` × `_MainTex`, no light.
/// - "Citybus/Glass": blended, lit glass; `_Color` (alpha = opacity),
///   `_Cutoff` 0…1 (rain water on it), `_Glossiness`.
/// - "Citybus/Transparent": the lit shader blended by `_Color`'s alpha.
/// - "Citybus/Sky": the sky gradient tinted by `_Color`.
/// - "Citybus/Particle": blended quads, `_TintColor` × `_MainTex` (rain,
///   clouds).
/// - "Citybus/Line": polylines, `_Color` × `_MainTex`.
/// - "Citybus/Flare": additive glow, `_Color`.
class Shader {
public:
    /// The shader with that name, or null.
    static const Shader* Find(std::string_view name);
    static const Shader& Get(ShaderKind kind);

    const std::string& name() const { return name_; }
    ShaderKind kind() const { return kind_; }
    BlendMode blend() const { return blend_; }
    int renderQueue() const { return renderQueue_; }
    bool doubleSided() const { return doubleSided_; }
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    bool HasProperty(std::string_view property) const { return FindProperty(property) != nullptr; }
    const ShaderProperty* FindProperty(std::string_view property) const;

    // --- global shader values, seen by every material ------------------------
    /// Process-wide, like the input state; "_IS_DAY" (1 day, 0 night) is the
    /// one the game sets.
    static void SetGlobalFloat(std::string_view name, float value);
    /// The value, or `fallback` when it was never set.
    static float GetGlobalFloat(std::string_view name, float fallback = 0.0f);
    static void SetGlobalColor(std::string_view name, const glm::vec4& value);
    static glm::vec4 GetGlobalColor(std::string_view name,
                                    const glm::vec4& fallback = glm::vec4(0.0f));
    /// Forgets every global value (tests, a new game).
    static void ResetGlobals();

    Shader(std::string name, ShaderKind kind, BlendMode blend, int queue, bool doubleSided,
           std::vector<ShaderProperty> properties);

private:
    std::string name_;
    ShaderKind kind_;
    BlendMode blend_;
    int renderQueue_;
    bool doubleSided_;
    std::vector<ShaderProperty> properties_;
};
