#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/runtime/Component.h"

class Material;

/// What kind of drawable a renderer is, for the frame that sorts them.
enum class RendererKind { Mesh, Particles, Line };

/// Base of the components that draw something: materials, shadow flags,
/// visibility. The object's layer decides which cameras see it (their
/// culling mask and per-layer cull distances). Enabled renderers on active
/// objects are drawn; nothing here changes game state.
class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    virtual RendererKind Kind() const = 0;
    /// The box around what is drawn, in world metres.
    virtual Bounds WorldBounds() const = 0;

    /// The first shared material (null when none).
    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    /// The first material as this renderer's own copy (made on first use,
    /// so changing it leaves other renderers alone). Null when there is none.
    Material* material();
    /// Every material as this renderer's own copies.
    const std::vector<std::shared_ptr<Material>>& materials();

    bool castShadows = true;
    bool receiveShadows = true;
    /// Among transparent things at the same distance, higher draws later.
    int sortingOrder = 0;

    /// Whether a camera drew it in the last frame (false without a window).
    bool isVisible() const { return visibleFrame_ != 0 && visibleFrame_ == lastDrawnFrame_; }
    /// Called by the render system while it builds frame `frame`.
    void MarkVisible(std::uint64_t frame) { visibleFrame_ = frame; }
    static void NoteDrawnFrame(std::uint64_t frame) { lastDrawnFrame_ = frame; }

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T>
    friend class RegistryList;
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownsMaterials_ = false;
    std::uint64_t visibleFrame_ = 0;
    static std::uint64_t lastDrawnFrame_;
    std::size_t registrySlot_ = static_cast<std::size_t>(-1);
};
