#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"
#include "roads/OrvBezier.h"
#include "roads/OrvNode.h"

class OrvRoadManager;

/// A street between two road nodes, with its lanes.
///
/// How it works: authors set its flags (one way, lanes per direction, bends);
/// a bake places its lane exits at both nodes and then, through
/// `UpdatePosition` and `UpdateLines`, joins every OUT lane at one end to
/// every IN lane at the other with a lane line. Streets do nothing during
/// play.
class OrvStreet : public Component {
public:
    /// A lane line: from an OUT exit of one node to an IN exit of the other.
    struct OrvStreetLine {
        /// How a route moves between points. Baking makes `NONE` (through a
        /// node), `STREIGHT` and `LINECHANGE` (along a street).
        enum class NavigationType { NONE = 0, STREIGHT = 1, LEFT = 2, RIGHT = 3, LINECHANGE = 4 };

        OrvNode::OrvNodeConnections* startPoint = nullptr;
        OrvNode::OrvNodeConnections* endPoint = nullptr;
        NavigationType navigationType = NavigationType::STREIGHT;
        /// Degrees between the line and its exit's direction.
        float angle = 0.0f;
        /// Shared with the street route made from this line.
        std::shared_ptr<OrvBezier> bezier;
    };

    /// Authored; not read.
    glm::vec3 position{0.0f};
    /// One lane, one direction.
    bool isOneWay = false;
    /// Reverses the one-way direction (see UpdatePosition).
    bool isOneWayRevers = false;
    /// Lateral offset of the single OUT exit at the start node, metres.
    float oneWayOffsetStart = 0.0f;
    /// Lateral offset of the single IN exit at the end node, metres.
    float oneWayOffsetEnd = 0.0f;
    /// Lanes per direction.
    int linesNumber = 1;
    /// Authored; not read.
    OrvBezier bezier;
    /// Its two nodes.
    std::vector<ObjectPtr<OrvNode>> connectedNodes;
    /// Lane lines, rebuilt by UpdateLines.
    std::vector<OrvStreetLine> lines;
    /// Added to both control points of every lane curve (bends the street), metres.
    glm::vec3 streetOffset{0.0f};
    /// Authored; not read.
    glm::vec3 streetOffset2{0.0f};
    /// With `changeNodeExits`: the world point the exits at both nodes face.
    glm::vec3 ctrlPoint1Offset{0.0f};
    /// Authored; not read.
    glm::vec3 ctrlPoint2Offset{0.0f};
    bool changeNodeExits = false;
    /// One-way direction, from `startNode` to `endNode`; set by UpdatePosition.
    ObjectPtr<OrvNode> startNode;
    ObjectPtr<OrvNode> endNode;
    /// Copied from the road manager's `isRouteMap` at every bake.
    bool isRoad = false;

    /// A new street object named "Street" under the manager's child "Roads"
    /// (made when missing). Baking calls it for neighbours without a street.
    static OrvStreet* Create(OrvRoadManager& manager);

    /// Sets the one-way direction from `isOneWayRevers` and moves the street
    /// object halfway between its nodes.
    void UpdatePosition();
    /// Rebuilds `lines` from the exits of both nodes and links each line's
    /// start exit to its end exit.
    void UpdateLines();

    /// The line whose ends sit at `a` and `b` (either way round), or null.
    OrvStreetLine* FindLine(const glm::vec3& a, const glm::vec3& b);
};
