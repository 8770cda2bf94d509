/*
 * Builds a street's geometry from the two nodes it joins. UpdatePosition orders the ends and
 * centres the object, while UpdateLines pairs the nodes' exits on this street into lane lines and
 * hands each curve to its departing exit. FindLine then searches those lines, so it finds nothing
 * until UpdateLines has run.
 */
#include "roads/OrvStreet.h"

#include "platform/runtime/GameObject.h"
#include "roads/OrvRoadManager.h"
#include "roads/detail/RoadMath.h"

namespace {
using Exit = OrvNode::OrvNodeConnections;
using NodeType = OrvNode::NodeType;
using NavigationType = OrvStreet::OrvStreetLine::NavigationType;
}  // namespace

OrvStreet* OrvStreet::Create(OrvRoadManager& manager) {
    Transform* roads = manager.transform().Find("Roads");
    if (!roads) roads = &GameObject::Create("Roads", manager.transform())->transform();
    return GameObject::Create("Street", *roads)->AddComponent<OrvStreet>();
}

// The flag swaps the ends: unset, connectedNodes[1] is the start; set, connectedNodes[0] is. With
// a null node the ends are still assigned, but the object stays where it was.
void OrvStreet::UpdatePosition() {
    if (connectedNodes.size() != 2) return;
    startNode = connectedNodes[isOneWayRevers ? 0 : 1];
    endNode = connectedNodes[isOneWayRevers ? 1 : 0];
    if (connectedNodes[0] && connectedNodes[1]) {
        transform().SetPosition((connectedNodes[0]->Position() + connectedNodes[1]->Position()) *
                                0.5f);
    }
}

void OrvStreet::UpdateLines() {
    lines.clear();
    if (connectedNodes.size() != 2 || !connectedNodes[0] || !connectedNodes[1]) return;
    const OrvNode& a = *connectedNodes[0];
    const OrvNode& b = *connectedNodes[1];
    // Each exit of the first node opens a group of candidate lines, and one line per group ends up
    // STREIGHT.
    for (Exit* x : a.nodeExits) {
        if (x->Street() != this) continue;
        const std::size_t groupStart = lines.size();
        for (Exit* y : b.nodeExits) {
            if (y->Street() != this) continue;
            Exit* start = nullptr;
            Exit* end = nullptr;
            if (x->nodeType == NodeType::OUT && y->nodeType == NodeType::IN) {
                start = x;
                end = y;
            } else if (y->nodeType == NodeType::OUT && x->nodeType == NodeType::IN) {
                start = y;
                end = x;
            } else {
                continue;
            }
            OrvStreetLine line;
            line.startPoint = start;
            line.endPoint = end;
            line.bezier = std::make_shared<OrvBezier>(
                OrvBezier::Create(start->position, end->position, true));
            // Measured from x towards y even when traffic runs from y to x, so angles within a
            // group share one reference direction.
            line.angle = RoadMath::AngleDegrees(y->position - x->position, x->direction);
            line.navigationType = NavigationType::STREIGHT;
            start->Add(end, line.bezier);
            lines.push_back(line);
        }
        // Without a matching exit opposite, lines[chosen] would lie past the end.
        if (lines.size() == groupStart) continue;
        std::size_t chosen = groupStart;
        for (std::size_t i = groupStart + 1; i < lines.size(); ++i) {
            const float best = isRoad ? RoadMath::Distance(lines[chosen].startPoint->position,
                                                           lines[chosen].endPoint->position)
                                      : lines[chosen].angle;
            const float here = isRoad ? RoadMath::Distance(lines[i].startPoint->position,
                                                           lines[i].endPoint->position)
                                      : lines[i].angle;
            // Roads compare length, other streets angle; the strict test keeps the earlier line on
            // a tie. Angles 12, 3, 3 make the second STREIGHT and the others LINECHANGE.
            if (here < best) chosen = i;
        }
        for (std::size_t i = groupStart; i < lines.size(); ++i) {
            lines[i].navigationType =
                i == chosen ? NavigationType::STREIGHT : NavigationType::LINECHANGE;
        }
    }
}

// Matches the ends in either order. The result points into `lines`, so the next UpdateLines
// invalidates it.
OrvStreet::OrvStreetLine* OrvStreet::FindLine(const glm::vec3& a, const glm::vec3& b) {
    for (OrvStreetLine& line : lines) {
        const glm::vec3& s = line.startPoint->position;
        const glm::vec3& e = line.endPoint->position;
        if ((RoadMath::SamePosition(s, a) && RoadMath::SamePosition(e, b)) ||
            (RoadMath::SamePosition(s, b) && RoadMath::SamePosition(e, a)))
            return &line;
    }
    return nullptr;
}
