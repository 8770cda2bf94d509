/*
 * Appends quads to an indexed mesh as two triangles sharing the a–c diagonal.
 */
#include "platform/physics/TriangleMesh.h"

void TriangleMesh::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                           const glm::vec3& d) {
    // Read before the insert: with 4 vertices present, the new indices are 4, 5, 6 and 4, 6, 7.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}
