#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

/// Keeps the flexible joint between two body sections of an articulated bus
/// attached to the section it follows: on the joint's object, every physics
/// step it moves the joint's edge vertices onto the matching vertices of the
/// section's mesh, wherever the section has swung.
///
/// Vertices are matched by colour once, before the first frame: each vertex
/// of the section whose red channel is not 255 is paired with every joint
/// vertex of the same red and green (channels as bytes, 0…255). Authors mark
/// the seam that way in both meshes.
///
/// The vertex and colour arrays are the meshes' own, in each object's local
/// frame; whoever builds the joint fills them, and `currentVertices` is what
/// the joint's mesh is drawn with (`version` grows with every change).
class BusConnection : public Component {
public:
    /// The section to follow (its transform is the section mesh's frame).
    ObjectPtr<GameObject> bus;
    /// The joint's own mesh: positions in this object's frame, colours.
    std::vector<glm::vec3> currentVertices;
    std::vector<glm::vec4> currentColors;
    /// The section's mesh, in the section's frame.
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec4> colors;
    /// Pairs (joint vertex k, section vertex i).
    std::vector<std::pair<int, int>> list;
    /// Bumped whenever `currentVertices` changes.
    std::uint64_t version = 0;

    /// The (joint, section) vertex pairs of two meshes' colours.
    static std::vector<std::pair<int, int>> PairVertices(
        const std::vector<glm::vec4>& sectionColors, const std::vector<glm::vec4>& jointColors);
    /// Moves the paired joint vertices onto the section's, now.
    void FollowSection();

    void Start() override;
    void FixedUpdate() override;
};
