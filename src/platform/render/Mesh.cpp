/*
 * Keeps a mesh's arrays, bounds and change markers consistent. Callers edit the public arrays
 * freely, then Apply evens out their lengths, checks the indices, recomputes the bounds and bumps
 * the version. Caches can compare id and version together to see whether their copy is stale.
 */
#include "platform/render/Mesh.h"

#include <atomic>

#include "platform/runtime/Assert.h"

namespace {
std::uint64_t NextMeshId() {
    // Counting starts at 1, so 0 is never a mesh's id and MeshRenderer can use it for "nothing
    // cached".
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id_(NextMeshId()) {}

Mesh::Mesh(const Mesh& other)
    : name(other.name),
      positions(other.positions),
      normals(other.normals),
      uvs(other.uvs),
      colors(other.colors),
      paint(other.paint),
      indices(other.indices),
      subMeshes(other.subMeshes),
      bounds_(other.bounds_),
      id_(NextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    const std::uint64_t keepId = id_;
    // Counts on from this mesh's own version, not the other's, so a cache holding this id sees a
    // change: version 4 becomes 5 even if `other` is at 9.
    const std::uint64_t nextVersion = version_ + 1;
    name = other.name;
    positions = other.positions;
    normals = other.normals;
    uvs = other.uvs;
    colors = other.colors;
    paint = other.paint;
    indices = other.indices;
    subMeshes = other.subMeshes;
    bounds_ = other.bounds_;
    id_ = keepId;
    version_ = nextVersion;
    return *this;
}

void Mesh::Apply() {
    const std::size_t count = positions.size();
    // Resizing also cuts off surplus entries, not just fills in missing ones.
    normals.resize(count, glm::vec3(0.0f, 1.0f, 0.0f));
    uvs.resize(count, glm::vec2(0.0f));
    colors.resize(count, glm::vec4(1.0f));
    paint.resize(count, 0.0f);
    CITYBUS_ASSERT(indices.size() % 3 == 0, "a mesh's index count must be a multiple of three");
    for (std::uint32_t index : indices) {
        CITYBUS_ASSERT(index < count, "a mesh index points past the last vertex");
    }
    for (const SubMesh& sub : subMeshes) {
        CITYBUS_ASSERT(sub.indexStart + sub.indexCount <= indices.size(),
                       "a sub-mesh reaches past the index list");
    }
    // Starting afresh lets the box shrink when vertices were moved or removed.
    bounds_ = Bounds{};
    for (const glm::vec3& p : positions)
        bounds_.Encapsulate(p);
    ++version_;
}

int Mesh::SubMeshCount() const {
    return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size());
}

Mesh::SubMesh Mesh::GetSubMesh(int index) const {
    if (subMeshes.empty()) return SubMesh{0, static_cast<std::uint32_t>(indices.size())};
    CITYBUS_ASSERT(index >= 0 && index < static_cast<int>(subMeshes.size()),
                   "sub-mesh index out of range");
    return subMeshes[static_cast<std::size_t>(index)];
}
