/*
 * Bakes many mesh renderers into a few in two passes. The first collects the eligible renderers
 * and the extent of their centres, which fixes the grid origin; the second appends each usable
 * submesh to the builder of its group. Only then is a child made for each group and its sources
 * flagged. Those flags make a repeated call skip what is already merged.
 */
#include "platform/render/StaticBatching.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"

namespace {
// What all submeshes of a batch must share. Materials are ordered by Id, not by address, so the
// order in which batches are created does not depend on memory layout.
struct GroupKey {
    const Material* material;
    int layer;
    bool castShadows;
    bool receiveShadows;
    int cellX;
    int cellZ;
    auto Tie() const { return std::tie(layer, cellX, cellZ, castShadows, receiveShadows); }
    bool operator<(const GroupKey& o) const {
        if (Tie() != o.Tie()) return Tie() < o.Tie();
        return material->Id() < o.material->Id();
    }
};

struct Group {
    std::shared_ptr<Material> material;
    MeshBuilder builder;
    std::vector<MeshRenderer*> sources;
};
}  // namespace

int StaticBatching::Combine(GameObject& root) {
    return Combine(root, Options{});
}

int StaticBatching::Combine(GameObject& root, const Options& options) {
    // Batches are children of the root, so vertices are baked in root space: with an unrotated,
    // unscaled root at x = 100, a point at world x = 130 is stored at 30.
    const glm::mat4 toRoot = glm::inverse(root.transform().LocalToWorldMatrix());
    std::vector<MeshRenderer*> renderers;
    Bounds all;
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled() || renderer->combinedIntoBatch ||
            renderer->isStaticBatch || !renderer->mesh()) {
            continue;
        }
        renderers.push_back(renderer);
        all.Encapsulate(renderer->WorldBounds().Center());
    }
    // Cells start at the scenery's corner, so a city does not straddle more cells than it must.
    const glm::vec3 origin = all.IsEmpty() ? glm::vec3(0.0f) : all.min;
    std::map<GroupKey, Group> groups;
    for (MeshRenderer* renderer : renderers) {
        const Mesh& mesh = *renderer->mesh();
        const auto& materials = renderer->sharedMaterials();
        if (materials.empty()) continue;
        const glm::vec3 center = renderer->WorldBounds().Center();
        // With 150 m cells and origin.x = -200, a centre at x = 130 gives 330 / 150 = 2.2, so cell
        // 2. The centre alone decides; a mesh reaching over an edge is not split.
        const int cellX =
            static_cast<int>(std::floor((center.x - origin.x) / options.cellSizeMetres));
        const int cellZ =
            static_cast<int>(std::floor((center.z - origin.z) / options.cellSizeMetres));
        const glm::mat4 toBatch = toRoot * renderer->transform().LocalToWorldMatrix();
        for (int i = 0; i < mesh.SubMeshCount(); ++i) {
            // Submeshes beyond the material list use its last entry: with two materials, submesh 3
            // takes index 1.
            const auto& material =
                materials[std::min(static_cast<std::size_t>(i), materials.size() - 1)];
            if (!material || mesh.GetSubMesh(i).indexCount == 0) continue;
            const GroupKey key{material.get(),
                               renderer->gameObject()->layer,
                               renderer->castShadows,
                               renderer->receiveShadows,
                               cellX,
                               cellZ};
            Group& group = groups[key];
            group.material = material;
            group.builder.AppendSubMesh(mesh, i, toBatch);
            // A renderer's submeshes are visited in a row, so comparing with the last source is
            // enough to prevent duplicates.
            if (group.sources.empty() || group.sources.back() != renderer)
                group.sources.push_back(renderer);
        }
    }
    int made = 0;
    for (auto& [key, group] : groups) {
        GameObject* batch =
            GameObject::Create("Combined " + group.material->name, root.transform());
        batch->layer = key.layer;
        auto* renderer =
            batch->AddComponent<MeshRenderer>(group.builder.Build(batch->name), group.material);
        renderer->isStaticBatch = true;
        renderer->castShadows = key.castShadows;
        renderer->receiveShadows = key.receiveShadows;
        for (MeshRenderer* source : group.sources)
            source->combinedIntoBatch = true;
        ++made;
    }
    return made;
}
