#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

/// Triangles for a static mesh collider: vertex positions in the object's
/// local frame (metres) and three indices per triangle.
struct TriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t TriangleCount() const { return indices.size() / 3; }
    /// Adds a quad (two triangles) from four corners given in order around it.
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
};
