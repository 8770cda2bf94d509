#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

/// Checks of generated meshes shared by the geometry tests.
namespace MeshChecks {

/// Triangles whose winding disagrees with their vertex normals.
inline int Inverted(const Mesh& m) {
    int bad = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                        c = m.positions[m.indices[t + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-10f) continue;
        if (glm::dot(n, m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] +
                            m.normals[m.indices[t + 2]]) <= 0.0f)
            ++bad;
    }
    return bad;
}

/// Vertices of a sub-mesh (each referenced once or more).
inline std::vector<glm::vec3> SubMeshPoints(const Mesh& m, int subMesh) {
    const Mesh::SubMesh s = m.GetSubMesh(subMesh);
    std::vector<glm::vec3> out;
    for (std::uint32_t i = 0; i < s.indexCount; ++i)
        out.push_back(m.positions[m.indices[s.indexStart + i]]);
    return out;
}

}  // namespace MeshChecks
