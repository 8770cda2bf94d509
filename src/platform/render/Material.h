#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Shader.h"

class Texture;

/// How a surface looks: a shader and values for its named properties
/// ("_Color", "_LightSwitch", "_Cutoff", "_TintColor", …; see Shader.h).
///
/// Materials are shared: every renderer holding the same
/// `std::shared_ptr<Material>` changes look together (the garage tints all
/// of a bus's body materials at once). `Renderer::material()` makes a
/// renderer its own copy first when one object alone should change.
/// A property the shader does not declare can still be set and read back,
/// but `HasProperty` says false for it and the shader ignores it.
class Material {
public:
    struct Value {
        std::string name;
        ShaderPropertyType type = ShaderPropertyType::Float;
        float number = 0.0f;
        glm::vec4 color{1.0f};
        std::shared_ptr<Texture> texture;
    };

    explicit Material(const Shader& shader, std::string materialName = {});
    /// A material of the named shader; an unknown name logs an error and
    /// falls back to "Citybus/Lit".
    explicit Material(std::string_view shaderName, std::string materialName = {});
    /// A copy with its own identity (what `Renderer::material()` makes).
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    static std::shared_ptr<Material> Create(ShaderKind kind, std::string materialName = {});

    std::string name;

    const Shader& shader() const { return *shader_; }
    /// Switches shader; values of properties the new shader also has are kept.
    void SetShader(const Shader& shader);

    bool HasProperty(std::string_view property) const { return shader_->HasProperty(property); }
    void SetFloat(std::string_view property, float value);
    /// The value, the shader's default when unset, or 0.
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, const glm::vec4& value);
    glm::vec4 GetColor(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& GetTexture(std::string_view property) const;

    /// "_Color".
    glm::vec4 color() const { return GetColor("_Color"); }
    void SetColor(const glm::vec4& value) { SetColor("_Color", value); }
    /// "_MainTex".
    const std::shared_ptr<Texture>& mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) {
        SetTexture("_MainTex", std::move(texture));
    }

    /// Draw order bucket; -1 (the default) takes the shader's.
    int renderQueue = -1;
    int RenderQueue() const { return renderQueue >= 0 ? renderQueue : shader_->renderQueue(); }
    bool IsTransparent() const { return RenderQueue() >= kTransparentQueue; }

    const std::vector<Value>& Values() const { return values_; }
    /// Process-unique identity.
    std::uint64_t Id() const { return id_; }
    /// Bumped by every change.
    std::uint64_t Version() const { return version_; }

private:
    Value& Slot(std::string_view property, ShaderPropertyType type);
    const Value* Find(std::string_view property) const;
    void ResetToShaderDefaults();

    const Shader* shader_;
    std::vector<Value> values_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};
