/*
 * Turns a collider component into a Bullet shape with the object's world scale baked into its
 * dimensions or vertices. Build picks a builder by the collider's type, and the builder returns
 * the shape together with its volume or, for a mesh, the triangle data the shape points into. The
 * proxy is changed only after a shape exists, so a failed build leaves its old shape, mesh data
 * and dirty flag for the caller to deal with.
 */
#include "platform/physics/detail/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/detail/PhysicsProxies.h"
#include "platform/runtime/GameObject.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Bullet's collision margin for boxes; kept small against the vehicles' sizes.
constexpr float kBoxMargin = 0.01f;

float MaxComponent(const glm::vec3& v) {
    return std::max({v.x, v.y, v.z});
}

std::unique_ptr<btCollisionShape> BuildBox(const BoxCollider& box, const glm::vec3& scale,
                                           float& volume) {
    // A mirrored object has negative scale; the absolute value keeps the size and the volume
    // positive.
    const glm::vec3 size = glm::abs(box.Size() * scale);
    volume = size.x * size.y * size.z;
    auto shape = std::make_unique<btBoxShape>(ToBt(size * 0.5f));
    // A thin box gets a smaller margin so that the margin never uses up its half extent: a
    // smallest edge of 0.02 gives 0.005, while an edge of 1 gives the full 0.01.
    shape->setMargin(std::min(kBoxMargin, 0.25f * std::min({size.x, size.y, size.z})));
    return shape;
}

std::unique_ptr<btCollisionShape> BuildSphere(const SphereCollider& sphere, const glm::vec3& scale,
                                              float& volume) {
    // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 2, −3)
    // becomes 1.5.
    const float radius = sphere.Radius() * MaxComponent(glm::abs(scale));
    volume = 4.0f / 3.0f * kPi * radius * radius * radius;
    return std::make_unique<btSphereShape>(radius);
}

// The scale along the capsule's axis stretches its height, and the larger of the other two scales
// its radius. Bullet wants the length of the cylinder without the caps: radius 0.5 and height 2 at
// scale 1 give a cylinder of 1 and a volume of about 1.31.
std::unique_ptr<btCollisionShape> BuildCapsule(const CapsuleCollider& capsule,
                                               const glm::vec3& scale, float& volume) {
    const glm::vec3 s = glm::abs(scale);
    const int axis = capsule.Direction();
    const float along = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
    const float across =
        axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    const float radius = capsule.Radius() * across;
    // A height below the diameter is raised to it, which leaves a cylinder of 0, a plain sphere,
    // instead of a negative length.
    const float height = std::max(capsule.Height() * along, 2.0f * radius);
    const float cylinder = height - 2.0f * radius;
    volume = kPi * radius * radius * (cylinder + 4.0f / 3.0f * radius);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

// Bullet reads vertices straight through the indices without checking them, so an index past the
// end has to be caught before the shape is built.
bool ValidMesh(const TriangleMesh& mesh, std::string& error) {
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
        error = "the mesh has no triangles (or an index count that is not a multiple of 3)";
        return false;
    }
    for (std::uint32_t index : mesh.indices) {
        if (index >= mesh.vertices.size()) {
            error = "the mesh names vertex " + std::to_string(index) + " of " +
                    std::to_string(mesh.vertices.size());
            return false;
        }
    }
    return true;
}

// The volume is not an output here, so a mesh keeps the 0 that Build starts with.
std::unique_ptr<btCollisionShape> BuildMesh(const MeshCollider& collider, const glm::vec3& scale,
                                            std::unique_ptr<MeshShapeData>& meshData,
                                            std::string& error) {
    const TriangleMesh& mesh = collider.Mesh();
    if (!ValidMesh(mesh, error)) return nullptr;
    // Bullet's array stores raw pointers into these vectors and copies nothing. They are filled
    // completely before it is made, and must not grow or be freed while the shape lives. Moving
    // the unique_ptr later keeps the addresses valid.
    auto data = std::make_unique<MeshShapeData>();
    data->vertices.reserve(mesh.vertices.size());
    for (const glm::vec3& v : mesh.vertices)
        data->vertices.push_back(ToBt(v * scale));
    data->indices.assign(mesh.indices.begin(), mesh.indices.end());
    data->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh.TriangleCount()), data->indices.data(), 3 * sizeof(int),
        static_cast<int>(data->vertices.size()), &data->vertices[0][0], sizeof(btVector3));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true, true);
    meshData = std::move(data);
    return shape;
}

}  // namespace

// The casts below rely on Type() matching the collider's real class.
bool ShapeFactory::Build(ColliderProxy& proxy, std::string& error) {
    Collider& collider = *proxy.collider;
    const glm::vec3 scale = collider.transform().LossyScale();
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<MeshShapeData> meshData;
    float volume = 0.0f;
    switch (collider.Type()) {
        case Collider::ShapeType::Box:
            shape = BuildBox(static_cast<const BoxCollider&>(collider), scale, volume);
            break;
        case Collider::ShapeType::Sphere:
            shape = BuildSphere(static_cast<const SphereCollider&>(collider), scale, volume);
            break;
        case Collider::ShapeType::Capsule:
            shape = BuildCapsule(static_cast<const CapsuleCollider&>(collider), scale, volume);
            break;
        case Collider::ShapeType::Mesh:
            shape = BuildMesh(static_cast<const MeshCollider&>(collider), scale, meshData, error);
            break;
    }
    if (!shape) return false;
    // The old shape goes before the triangles it may point into.
    proxy.shape = std::move(shape);
    proxy.mesh = std::move(meshData);
    // WorldImpl compares this scale with the transform's to tell a plain move from a change that
    // needs a new shape.
    proxy.builtScale = scale;
    proxy.volume = volume;
    proxy.shapeDirty = false;
    return true;
}
