/*
 * Holds a shared mesh and works out its world bounds on demand, caching them until the transform's
 * version or the mesh's id or version changes.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Mesh.h"
#include "platform/runtime/Transform.h"

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
    SetSharedMaterial(std::move(material));
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    // No mesh has id 0, so the next WorldBounds call with a mesh must recompute.
    cachedMeshId_ = 0;
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh_) return {};
    const Transform& t = transform();
    if (t.Version() != cachedTransformVersion_ || mesh_->Id() != cachedMeshId_ ||
        mesh_->Version() != cachedMeshVersion_) {
        cachedBounds_ = mesh_->bounds().Transformed(t.LocalToWorldMatrix());
        cachedTransformVersion_ = t.Version();
        cachedMeshId_ = mesh_->Id();
        cachedMeshVersion_ = mesh_->Version();
    }
    return cachedBounds_;
}
