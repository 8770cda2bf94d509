#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RoadGeometry.h"

class OrvNode;
class OrvRoadManager;

namespace RoadViewDetail {

/// Drawn lanes are never narrower than this, metres: a city authored with a
/// tight lane spacing (the test town) still gets streets a bus fits on.
constexpr float kMinLaneWidthMetres = 3.0f;
constexpr float kPavementWidthMetres = 3.2f;
constexpr float kKerbHeightMetres = 0.15f;

/// One street's end at a node, seen from the node looking into the street.
struct StreetEnd {
    int street = -1;
    /// The street's reference line at its end (where the node's lane exits are).
    glm::vec3 centre{0.0f};
    /// Horizontal unit vector from the node into the street.
    glm::vec3 outward{0.0f, 0.0f, 1.0f};
    /// Asphalt either side of `centre`, looking outward, metres.
    float leftWidth = 0.0f;
    float rightWidth = 0.0f;
    /// Lanes arriving at the node lie on the left: [−leftWidth, 0].
    bool hasArrivingLanes = false;

    /// Right of `outward`, horizontal.
    glm::vec3 Right() const { return glm::vec3(outward.z, 0.0f, -outward.x); }
    glm::vec3 LeftCorner() const { return centre - Right() * leftWidth; }
    glm::vec3 RightCorner() const { return centre + Right() * rightWidth; }
    float HalfWidth() const { return glm::max(leftWidth, rightWidth); }
};

/// One street as drawn: its reference line from node A's end to node B's
/// end and its cross-section (forward lanes run A → B on the line's right).
struct StreetShape {
    int nodeA = -1;
    int nodeB = -1;
    std::vector<glm::vec3> centre;
    RoadStyle style;
    bool oneWay = false;
};

/// A node with the ends of its streets, clockwise seen from above.
struct JunctionShape {
    glm::vec3 position{0.0f};
    float crossRange = 10.0f;
    bool signalled = false;
    std::vector<StreetEnd> ends;
};

/// The drawable road network of a city, derived from its baked lanes.
struct RoadLayout {
    std::vector<StreetShape> streets;
    /// One per node, in the order of the nodes given.
    std::vector<JunctionShape> junctions;
    float laneWidthMetres = kMinLaneWidthMetres;
    /// The lanes' own width (twice the lane offset unit times the line
    /// spacing), which the drawn width may exceed (a tightly authored city).
    float drivenLaneWidthMetres = 0.0f;
    /// Ground-plane bounds of the nodes and street lines (x, z).
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    /// Horizontal distance from `p` to the nearest street's reference line
    /// minus that street's half width (negative on the asphalt); junction
    /// areas count as asphalt within their cross range.
    float DistanceToAsphalt(const glm::vec3& p) const;
};

/// Distance from `p` to the segment a–b on the ground plane, metres.
float SegmentDistance(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b);

/// Streets from the lanes of the baked network: each street's lanes are the
/// routes from a node's OUT exits to a neighbour's IN exits; its reference
/// line is the innermost lane shifted by its lane offset (a one-way street
/// is centred on its lane). Lane width is twice the nodes' lane offset
/// times the manager's `lineSpacing`, at least `kMinLaneWidthMetres`.
/// A street ending at a node with no other street runs on to the node.
RoadLayout BuildRoadLayout(const OrvRoadManager& roads, const std::vector<const OrvNode*>& nodes);

}  // namespace RoadViewDetail
