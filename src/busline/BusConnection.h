#pragma once
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Mesh;
class MeshRenderer;

/// Keeps the flexible joint between two body sections of an articulated bus
/// attached to the section it follows: on the joint's object (with its
/// MeshRenderer), every physics step it moves the joint's edge vertices onto
/// the matching vertices of the section's mesh, wherever the section has
/// swung, and writes them into the joint's mesh.
///
/// Vertices are matched by colour once, before the first frame: each vertex
/// of the section whose red channel is not 255 is paired with every joint
/// vertex of the same red and green (channels as bytes, 0…255). Authors mark
/// the seam that way in both meshes.
class BusConnection : public Component {
public:
    /// The section to follow: its renderer's mesh, drawn at its transform.
    ObjectPtr<MeshRenderer> bus;
    /// The joint's own mesh (a private copy of its renderer's, which it
    /// draws), its positions in this object's frame and its colours.
    std::shared_ptr<Mesh> currentMesh;
    std::vector<glm::vec3> currentVertices;
    std::vector<glm::vec4> currentColors;
    /// The section's mesh, its positions in the section's frame and colours.
    std::shared_ptr<const Mesh> busMesh;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec4> colors;
    /// Pairs (joint vertex k, section vertex i).
    std::vector<std::pair<int, int>> list;

    /// The (joint, section) vertex pairs of two meshes' colours.
    static std::vector<std::pair<int, int>> PairVertices(
        const std::vector<glm::vec4>& sectionColors, const std::vector<glm::vec4>& jointColors);
    /// Moves the paired joint vertices onto the section's now, and writes
    /// them into the joint's mesh (its bounds follow).
    void FollowSection();

    /// Takes both meshes from the renderers and pairs their vertices.
    void Start() override;
    void FixedUpdate() override;
};
