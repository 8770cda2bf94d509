#pragma once
#include <cstdint>
#include <memory>

#include "platform/render/Renderer.h"

class Mesh;

/// Draws a mesh at its object's transform: sub-mesh i with material i (the
/// last material repeats when there are fewer materials than sub-meshes).
/// The mesh is shared with other renderers and never changed here.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

    RendererKind Kind() const override { return RendererKind::Mesh; }
    Bounds WorldBounds() const override;

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh);

    /// Set by static batching on the renderers it merged: they stay in the
    /// scene (their objects still move nothing) but are no longer drawn.
    bool combinedIntoBatch = false;
    /// Set on the renderers static batching made (never merged again).
    bool isStaticBatch = false;

private:
    std::shared_ptr<const Mesh> mesh_;
    mutable Bounds cachedBounds_;
    mutable std::uint64_t cachedTransformVersion_ = ~0ull;
    mutable std::uint64_t cachedMeshVersion_ = ~0ull;
    mutable std::uint64_t cachedMeshId_ = 0;
};
