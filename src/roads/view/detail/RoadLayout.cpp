/*
 * Turns the baked lanes of a road network into streets and junctions that can be drawn, and
 * measures how far a point lies from their asphalt. Network points are matched to the nodes owning
 * them, routes between different nodes are grouped into streets, and one lane of each street,
 * moved sideways, gives its centre line. Junctions are filled next because their cross ranges
 * lengthen dead ends; only then are street ends collected and sorted and the bounds taken. Nodes
 * and streets refer to each other by index, so neither list may be reordered in between.
 */
#include "roads/view/detail/RoadLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "platform/render/Polyline.h"
#include "roads/OrvNode.h"
#include "roads/OrvRoadManager.h"

namespace RoadViewDetail {
namespace {

using NodeType = OrvNode::NodeType;
using NavigationType = OrvRoadManager::NavigationType;

/// A lane of a street: the route from an OUT exit of one node to an IN exit
/// of its neighbour, with both exits' lane offsets.
struct Lane {
    // Indices into the node list given to `BuildRoadLayout`, not ids of the nodes themselves.
    int from = -1;
    int to = -1;
    int outPoint = -1;
    // In lane offset units, to the right looking out of each end's own node; multiplied by
    // `lineSpacing` they become metres. A lane that keeps its place has opposite signs here, such
    // as 1 and -1.
    float startOffset = 0.0f;
    float endOffset = 0.0f;
    int route = -1;
    bool straight = false;
};

// The node whose exit sits on a network point; `node` stays -1 for a point that no exit of the
// given nodes claims.
struct PointOwner {
    int node = -1;
    float offset = 0.0f;
};

// Horizontal unit vector along `v`. A vector with almost no horizontal part gives +z, which avoids
// dividing by zero.
glm::vec3 Flat(const glm::vec3& v) {
    const glm::vec3 f(v.x, 0.0f, v.z);
    const float length = glm::length(f);
    return length > 1e-6f ? f / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

std::vector<PointOwner> OwnersOfPoints(const OrvRoadManager& roads,
                                       const std::vector<const OrvNode*>& nodes) {
    std::vector<PointOwner> owners(static_cast<std::size_t>(roads.PointCount()));
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        for (const OrvNode::OrvNodeConnections* exit : nodes[n]->nodeExits) {
            const int point = roads.FindPoint(exit->position);
            // An exit without a network point has no lanes to contribute.
            if (point < 0) continue;
            owners[static_cast<std::size_t>(point)] = {static_cast<int>(n), exit->offset};
        }
    }
    return owners;
}

/// Every lane along a street, grouped by the pair of nodes it joins.
std::map<std::pair<int, int>, std::vector<Lane>> LanesByStreet(
    const OrvRoadManager& roads, const std::vector<PointOwner>& owners) {
    std::map<std::pair<int, int>, std::vector<Lane>> streets;
    for (int p = 0; p < roads.PointCount(); ++p) {
        const PointOwner& from = owners[static_cast<std::size_t>(p)];
        // Lanes start at OUT points only, so each direction of a street is gathered from the node
        // it leaves.
        if (from.node < 0 || roads.Point(p).navigationType != NodeType::OUT) continue;
        for (const OrvRoadManager::NavigationRoute& route : roads.Next(p)) {
            if (route.toPoint < 0) continue;
            const PointOwner& to = owners[static_cast<std::size_t>(route.toPoint)];
            // A route back to its own node is no street. Dropping it also means a street meets a
            // node with one end at most.
            if (to.node < 0 || to.node == from.node) continue;
            Lane lane{from.node,
                      to.node,
                      p,
                      from.offset,
                      to.offset,
                      roads.RouteIndex(route),
                      route.navigationType == NavigationType::STREIGHT};
            // The smaller index goes first, so lanes 2→5 and 5→2 both land under (2, 5).
            streets[{std::min(from.node, to.node), std::max(from.node, to.node)}].push_back(lane);
        }
    }
    return streets;
}

/// The lane the street is drawn from: straight, innermost, running from the
/// lower-numbered node when it can.
const Lane& ReferenceLane(const std::vector<Lane>& lanes) {
    const Lane* best = &lanes.front();
    const auto score = [](const Lane& lane) {
        // The penalties rank straightness above direction, and both above offsets, as long as
        // offsets stay small. A straight lane from the lower node with offsets 1 and -1 scores 1 +
        // 0 = 1; the same lane starting at the higher node scores 101, a curved one 1001.
        return (lane.straight ? 0.0f : 1000.0f) + (lane.from < lane.to ? 0.0f : 100.0f) +
               std::fabs(lane.startOffset) + std::fabs(lane.startOffset + lane.endOffset);
    };
    for (const Lane& lane : lanes) {
        if (score(lane) < score(*best)) best = &lane;
    }
    return *best;
}

/// The lane from its OUT exit to its IN exit: the route's samples, with
/// both exits' positions at the ends (a route's samples may start a step
/// after its point).
std::vector<glm::vec3> LanePoints(const OrvRoadManager& roads, const Lane& lane) {
    const OrvRoadManager::NavigationRoute& route = roads.Route(lane.route);
    const auto samples = roads.Samples(route);
    std::vector<glm::vec3> points{roads.Point(lane.outPoint).position};
    points.insert(points.end(), samples.begin(), samples.end());
    points.push_back(route.to);
    return points;
}

// Counts distinct exits rather than lanes, since several routes may leave the same OUT point.
int CountOutPoints(const std::vector<Lane>& lanes, int from) {
    std::set<int> points;
    for (const Lane& lane : lanes) {
        if (lane.from == from) points.insert(lane.outPoint);
    }
    return static_cast<int>(points.size());
}

/// The reference line: the lane's samples moved sideways onto the street's
/// middle (or, one way, half a lane left of the lane).
std::vector<glm::vec3> CentreLine(const Polyline& lane, float startShift, float endShift) {
    std::vector<glm::vec3> centre;
    const float length = std::max(lane.Length(), 1e-3f);
    for (int i = 0; i < lane.PointCount(); ++i) {
        // The shift is blended by distance travelled, not by sample number, so uneven samples do
        // not skew it: from 2 to 4 over 100 m, a point at 25 m moves 2.5.
        const float t = lane.DistanceAt(i) / length;
        const float shift = startShift + (endShift - startShift) * t;
        centre.push_back(lane.Points()[static_cast<std::size_t>(i)] - lane.RightAt(i) * shift);
    }
    return centre;
}

// Needs at least two centre points to find a direction. At node B one looks against the line, so
// the sides swap: with two lanes forward, one back and 3 m lanes, A has 3 left and 6 right, B has
// 6 left and 3 right.
StreetEnd EndAt(const StreetShape& s, int street, bool atStart) {
    StreetEnd end;
    end.street = street;
    const std::vector<glm::vec3>& c = s.centre;
    const float back = s.style.laneWidthMetres * static_cast<float>(s.style.lanesBackward);
    const float forward = s.style.laneWidthMetres * static_cast<float>(s.style.lanesForward);
    if (atStart) {
        end.centre = c.front();
        end.outward = Flat(c[1] - c[0]);
        end.leftWidth = back;
        end.rightWidth = forward;
        end.hasArrivingLanes = s.style.lanesBackward > 0;
    } else {
        end.centre = c.back();
        end.outward = Flat(c[c.size() - 2] - c.back());
        end.leftWidth = forward;
        end.rightWidth = back;
        end.hasArrivingLanes = s.style.lanesForward > 0;
    }
    return end;
}

/// A street ending where no other street goes on runs to the node itself.
void RunDeadEndsToTheirNodes(RoadLayout& layout) {
    std::vector<int> streetCount(layout.junctions.size(), 0);
    for (const StreetShape& s : layout.streets) {
        ++streetCount[static_cast<std::size_t>(s.nodeA)];
        ++streetCount[static_cast<std::size_t>(s.nodeB)];
    }
    for (StreetShape& s : layout.streets) {
        std::vector<glm::vec3>& c = s.centre;
        const JunctionShape& a = layout.junctions[static_cast<std::size_t>(s.nodeA)];
        const JunctionShape& b = layout.junctions[static_cast<std::size_t>(s.nodeB)];
        // The added point continues the end segment horizontally by the node's cross range and
        // keeps the end's height.
        if (streetCount[static_cast<std::size_t>(s.nodeA)] == 1)
            c.insert(c.begin(), c.front() - Flat(c[1] - c[0]) * a.crossRange);
        if (streetCount[static_cast<std::size_t>(s.nodeB)] == 1)
            c.push_back(c.back() + Flat(c.back() - c[c.size() - 2]) * b.crossRange);
    }
}

// Radians from +z, growing towards +x.
float Yaw(const glm::vec3& direction) {
    return std::atan2(direction.x, direction.z);
}

glm::vec2 Xz(const glm::vec3& v) {
    return glm::vec2(v.x, v.z);
}

}  // namespace

float SegmentDistance(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // Clamping keeps the foot on the segment; a segment of zero length is measured from `a`. For p
    // (3, 4), a (0, 0) and b (10, 0), t is 30 / 100 = 0.3, the foot (3, 0) and the distance 4.
    const float t =
        lengthSquared > 0.0f ? glm::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

// `AsphaltIndex` promises the same answer to the last bit, so changes to these float sums must be
// matched there. The result is infinity when there is no asphalt at all.
float RoadLayout::DistanceToAsphalt(const glm::vec3& p) const {
    const glm::vec2 q = Xz(p);
    float best = std::numeric_limits<float>::infinity();
    for (const StreetShape& s : streets) {
        const float left = s.style.laneWidthMetres * static_cast<float>(s.style.lanesBackward);
        const float right = s.style.laneWidthMetres * static_cast<float>(s.style.lanesForward);
        // The wider side counts on both sides: two 3 m lanes forward and one back give 6 m either
        // way.
        const float half = std::max(left, right);
        for (std::size_t i = 0; i + 1 < s.centre.size(); ++i) {
            best = std::min(best, SegmentDistance(q, Xz(s.centre[i]), Xz(s.centre[i + 1])) - half);
        }
    }
    for (const JunctionShape& j : junctions) {
        // A dead end has no junction area; its lengthened street already covers the way to the
        // node.
        if (j.ends.size() < 2) continue;
        best = std::min(best, glm::distance(q, Xz(j.position)) - j.crossRange);
    }
    return best;
}

RoadLayout BuildRoadLayout(const OrvRoadManager& roads, const std::vector<const OrvNode*>& nodes) {
    RoadLayout layout;
    const std::vector<PointOwner> owners = OwnersOfPoints(roads, nodes);
    float unit = std::numeric_limits<float>::infinity();
    for (const PointOwner& owner : owners) {
        // The smallest non-zero offset is the unit. Zero offsets are skipped because they would
        // make the lane width zero.
        if (owner.node >= 0 && owner.offset != 0.0f) unit = std::min(unit, std::fabs(owner.offset));
    }
    // With unit 1 and `lineSpacing` 1.2 lanes are driven 2.4 m wide but drawn 3 m wide. Without
    // any offset the spacing is 0 and the minimum width applies.
    const float spacing = std::isfinite(unit) ? 2.0f * unit * roads.lineSpacing : 0.0f;
    const float lane = std::max(spacing, kMinLaneWidthMetres);
    layout.laneWidthMetres = lane;
    layout.drivenLaneWidthMetres = spacing;

    for (const auto& [pair, lanes] : LanesByStreet(roads, owners)) {
        const Lane& reference = ReferenceLane(lanes);
        const Polyline line(LanePoints(roads, reference));
        // `EndAt` and the dead end step read a second point, so shorter lines are left out.
        if (line.PointCount() < 2) continue;
        StreetShape s;
        // A is where the reference lane starts, which is the higher index when only such a lane
        // qualified.
        s.nodeA = reference.from;
        s.nodeB = reference.to;
        const int forward = CountOutPoints(lanes, reference.from);
        const int backward = CountOutPoints(lanes, reference.to);
        s.oneWay = backward == 0;
        s.style.laneWidthMetres = lane;
        s.style.lanesForward = std::max(forward, 1);
        s.style.lanesBackward = backward;
        s.style.pavementWidthMetres = kPavementWidthMetres;
        s.style.kerbHeightMetres = kKerbHeightMetres;
        if (s.oneWay) {
            // With no lanes on the left, asphalt starts at the line itself. For a single 3 m lane
            // the line moves 1.5 m left, putting the driven lane in the middle of the asphalt.
            s.centre = CentreLine(line, lane * 0.5f, lane * 0.5f);
        } else {
            // Lane offsets are right of each exit's outward direction, so the
            // arriving exit's offset is negated seen along the street.
            s.centre = CentreLine(line, reference.startOffset * roads.lineSpacing,
                                  -reference.endOffset * roads.lineSpacing);
        }
        layout.streets.push_back(std::move(s));
    }

    // Nodes without streets get an entry too, so a node's index is also its junction's.
    layout.junctions.resize(nodes.size());
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        JunctionShape& j = layout.junctions[n];
        j.position = nodes[n]->Position();
        j.crossRange = nodes[n]->crossRange;
        j.signalled = nodes[n]->streetLights;
    }
    // Must follow the junction loop, which sets the cross ranges, and precede `EndAt`, which reads
    // the final end points.
    RunDeadEndsToTheirNodes(layout);
    for (std::size_t k = 0; k < layout.streets.size(); ++k) {
        const StreetShape& s = layout.streets[k];
        layout.junctions[static_cast<std::size_t>(s.nodeA)].ends.push_back(
            EndAt(s, static_cast<int>(k), true));
        layout.junctions[static_cast<std::size_t>(s.nodeB)].ends.push_back(
            EndAt(s, static_cast<int>(k), false));
    }
    for (JunctionShape& j : layout.junctions) {
        // `AddJunction` joins each end's right corner to the next end's left corner, so neighbours
        // must be adjacent. Streets towards -x, +z and +x have yaws of -90, 0 and 90 degrees and
        // are sorted in that order.
        std::sort(j.ends.begin(), j.ends.end(), [](const StreetEnd& a, const StreetEnd& b) {
            return Yaw(a.outward) < Yaw(b.outward);
        });
    }

    // Starting inside out lets the first position set both bounds.
    layout.min = glm::vec2(std::numeric_limits<float>::infinity());
    layout.max = -layout.min;
    for (const JunctionShape& j : layout.junctions) {
        layout.min = glm::min(layout.min, Xz(j.position));
        layout.max = glm::max(layout.max, Xz(j.position));
    }
    for (const StreetShape& s : layout.streets) {
        for (const glm::vec3& p : s.centre) {
            layout.min = glm::min(layout.min, Xz(p));
            layout.max = glm::max(layout.max, Xz(p));
        }
    }
    // With nothing to measure the bounds would stay infinite, so they collapse to the origin.
    if (layout.junctions.empty() && layout.streets.empty()) layout.min = layout.max = glm::vec2(0);
    return layout;
}

}  // namespace RoadViewDetail
