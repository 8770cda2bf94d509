/*
 * Holds a renderer's materials, shared until first asked for as its own, and its place in the
 * render registry. OnEnable adds it and OnDisable or destruction takes it out, using the same
 * stored slot.
 */
#include "platform/render/Renderer.h"

#include "platform/render/Material.h"
#include "platform/render/detail/RenderRegistry.h"

std::uint64_t Renderer::lastDrawnFrame_ = 0;

Renderer::Renderer() = default;
Renderer::~Renderer() {
    RenderRegistry::Get().renderers.Remove(this, registrySlot_);
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
    ownsMaterials_ = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownsMaterials_ = false;
}

Material* Renderer::material() {
    if (materials_.empty()) return nullptr;
    return materials().front().get();
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    // Copies once per assignment: the setters clear the flag, so newly set materials are copied
    // again at the next call. Null entries stay null, which keeps each slot at its index.
    if (!ownsMaterials_) {
        for (auto& m : materials_) {
            if (m) m = std::make_shared<Material>(*m);
        }
        ownsMaterials_ = true;
    }
    return materials_;
}

void Renderer::OnEnable() {
    RenderRegistry::Get().renderers.Add(this, registrySlot_);
}

void Renderer::OnDisable() {
    RenderRegistry::Get().renderers.Remove(this, registrySlot_);
}
