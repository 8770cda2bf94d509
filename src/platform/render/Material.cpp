/*
 * Stores a material as a shader pointer plus a flat list of named, typed values. Constructors
 * other than the copy fill the list from the shader's defaults; setters go through Slot, getters
 * through Find. Slot and SetShader raise the version, so a holder of derived data can compare it
 * to notice a change, while the id tells materials apart.
 */
#include "platform/render/Material.h"

#include <atomic>

#include "platform/render/Texture.h"
#include "platform/runtime/Debug.h"

namespace {
std::uint64_t NextMaterialId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

const Shader& ShaderNamed(std::string_view name) {
    if (const Shader* shader = Shader::Find(name)) return *shader;
    Debug::LogError("Material: no shader named \"" + std::string(name) + "\"; using Citybus/Lit");
    return Shader::Get(ShaderKind::Lit);
}

// Static, because GetTexture returns a reference that must outlive the call.
const std::shared_ptr<Texture>& NoTexture() {
    static const std::shared_ptr<Texture> none;
    return none;
}
}  // namespace

Material::Material(const Shader& shader, std::string materialName)
    : name(std::move(materialName)), shader_(&shader), id_(NextMaterialId()) {
    ResetToShaderDefaults();
}

Material::Material(std::string_view shaderName, std::string materialName)
    : Material(ShaderNamed(shaderName), std::move(materialName)) {}

// Takes a fresh id and leaves the version at 1. Textures are shared with the source, as only their
// pointers are copied.
Material::Material(const Material& other)
    : name(other.name),
      renderQueue(other.renderQueue),
      shader_(other.shader_),
      values_(other.values_),
      id_(NextMaterialId()) {}

std::shared_ptr<Material> Material::Create(ShaderKind kind, std::string materialName) {
    return std::make_shared<Material>(Shader::Get(kind), std::move(materialName));
}

void Material::ResetToShaderDefaults() {
    values_.clear();
    for (const ShaderProperty& p : shader_->properties()) {
        values_.push_back(Value{p.name, p.type, p.defaultFloat, p.defaultColor, nullptr});
    }
}

// Resets to the new shader's defaults, then lays the old values over them. The old list includes
// the old shader's defaults, so those win too: an untouched 0.5 stays 0.5 even if the new default
// is 0.2.
void Material::SetShader(const Shader& shader) {
    std::vector<Value> old = std::move(values_);
    shader_ = &shader;
    ResetToShaderDefaults();
    for (Value& kept : old) {
        Value* target = nullptr;
        for (Value& v : values_) {
            if (v.name == kept.name && v.type == kept.type) target = &v;
        }
        if (target) {
            *target = std::move(kept);
        } else {
            // Kept though undeclared, so the value is still there after switching back.
            values_.push_back(std::move(kept));
        }
    }
    ++version_;
}

const Material::Value* Material::Find(std::string_view property) const {
    for (const Value& v : values_) {
        if (v.name == property) return &v;
    }
    return nullptr;
}

// Finds or adds the value and retypes it, so a float set on a colour property makes GetColor
// return zero. The version rises even when the same value is written. The reference holds only
// until the list next grows.
Material::Value& Material::Slot(std::string_view property, ShaderPropertyType type) {
    ++version_;
    for (Value& v : values_) {
        if (v.name == property) {
            v.type = type;
            return v;
        }
    }
    values_.push_back(Value{std::string(property), type, 0.0f, glm::vec4(0.0f), nullptr});
    return values_.back();
}

void Material::SetFloat(std::string_view property, float value) {
    Slot(property, ShaderPropertyType::Float).number = value;
}

float Material::GetFloat(std::string_view property) const {
    const Value* v = Find(property);
    return v && v->type == ShaderPropertyType::Float ? v->number : 0.0f;
}

void Material::SetColor(std::string_view property, const glm::vec4& value) {
    Slot(property, ShaderPropertyType::Color).color = value;
}

glm::vec4 Material::GetColor(std::string_view property) const {
    const Value* v = Find(property);
    return v && v->type == ShaderPropertyType::Color ? v->color : glm::vec4(0.0f);
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    Slot(property, ShaderPropertyType::Texture).texture = std::move(texture);
}

const std::shared_ptr<Texture>& Material::GetTexture(std::string_view property) const {
    const Value* v = Find(property);
    return v && v->type == ShaderPropertyType::Texture ? v->texture : NoTexture();
}
