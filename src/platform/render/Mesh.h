#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Bounds.h"

/// Triangles to draw, in the object's local frame (metres, y up, z forward).
///
/// Each vertex has a position, a normal, a texture coordinate, a colour
/// (multiplied into the material's colour; in emissive materials its alpha
/// masks the emission) and a paint slot: 0 keeps the vertex colour, 1…3 take
/// the material colours "_Color0"…"_Color2" (the livery a garage tints).
/// Triangles wind clockwise seen from their front, so for a front-facing
/// triangle (a, b, c) the normal is cross(b − a, c − a).
///
/// Indices are split into sub-meshes; a renderer draws sub-mesh i with its
/// material i. Meshes are shared between renderers (the game holds them by
/// `std::shared_ptr<const Mesh>`); whoever edits the arrays calls `Apply()`
/// so the bounds and the GPU copy follow.
class Mesh {
public:
    struct SubMesh {
        std::uint32_t indexStart = 0;
        std::uint32_t indexCount = 0;
    };

    Mesh();
    explicit Mesh(std::string meshName);
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<float> paint;
    std::vector<std::uint32_t> indices;
    /// Empty means one sub-mesh holding every index.
    std::vector<SubMesh> subMeshes;

    /// Recomputes the bounds, checks the arrays agree in size (missing
    /// normals, uvs, colours and paint are filled with defaults) and marks
    /// the mesh changed for the GPU.
    void Apply();

    int VertexCount() const { return static_cast<int>(positions.size()); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    int SubMeshCount() const;
    /// Sub-mesh `index`, or the whole index list for a mesh without sub-meshes.
    SubMesh GetSubMesh(int index) const;
    int SubMeshTriangleCount(int index) const {
        return static_cast<int>(GetSubMesh(index).indexCount / 3);
    }
    const Bounds& bounds() const { return bounds_; }

    /// Process-unique identity, kept by copies' GPU caches apart.
    std::uint64_t Id() const { return id_; }
    /// Bumped by every `Apply()`.
    std::uint64_t Version() const { return version_; }

private:
    Bounds bounds_;
    std::uint64_t id_;
    std::uint64_t version_ = 0;
};
