/*
 * Turns the scene's nodes and streets into the flat point, route and curve arrays the road manager
 * uses. Nodes are joined first, then IN exits become points with their links through the node,
 * then streets add routes between points of neighbouring nodes. Points are shared by position
 * through the lookups, so links and street routes that meet at one place meet in one point. Until
 * HandOver, each point keeps its own list of routes; there they are packed into common arrays.
 */
#include "roads/detail/RoadBake.h"

#include <algorithm>
#include <unordered_map>

#include "platform/runtime/GameObject.h"
#include "roads/BakeLookups.h"
#include "roads/OrvBezier.h"
#include "roads/OrvStreet.h"
#include "roads/detail/RoadMath.h"

namespace RoadDetail {

namespace {
using NodeType = OrvNode::NodeType;
using RoadLightColor = OrvNode::RoadLightColor;

/// The light setting every new point takes from its exit.
void TakeLights(const OrvNode::OrvNodeConnections& exit, OrvRoadManager::NavigationPoint& point) {
    // A negative index leaves the point without lights; index 1 starts green and other indices, 0
    // included, start red.
    if (exit.lightIndex < 0) return;
    point.hasLights = true;
    point.lightColor = exit.lightIndex == 1 ? RoadLightColor::GREEN : RoadLightColor::RED;
}

/// The first exit of `node` on `street` of `type` other than `except`.
const OrvNode::OrvNodeConnections* OtherLane(const OrvNode& node, const OrvStreet& street,
                                             NodeType type,
                                             const OrvNode::OrvNodeConnections& except) {
    for (const OrvNode::OrvNodeConnections* exit : node.nodeExits) {
        if (exit != &except && exit->nodeType == type && exit->Street() == &street) return exit;
    }
    return nullptr;
}
}  // namespace

void RoadBake::Run() {
    GameObject& root = *manager_.gameObject();
    const std::vector<OrvNode*> nodes = root.GetComponentsInChildren<OrvNode>();
    const std::vector<OrvStreet*> streets = root.GetComponentsInChildren<OrvStreet>();
    // The lookups must know the existing streets before the nodes are joined, because
    // ConnectStreet is handed them.
    lookups_.ResetStreets(streets);
    points_.clear();
    lookups_.ResetPoints();

    JoinAndLinkNodes(nodes);
    MakeNodePoints(nodes);
    for (OrvStreet* street : streets)
        MakeStreetRoutes(*street);
    HandOver();
}

void RoadBake::JoinAndLinkNodes(const std::vector<OrvNode*>& nodes) {
    for (OrvNode* node : nodes) {
        node->ClearExits();
        for (const ObjectPtr<OrvNode>& neighbour : node->connectedNodes) {
            if (neighbour) node->ConnectStreet(*neighbour, lookups_, manager_, false);
        }
        node->CreateNodeConnections(manager_);
        node->CreateCrossRoadStreets(manager_);
        node->SetLights();
    }
}

void RoadBake::MakeNodePoints(const std::vector<OrvNode*>& nodes) {
    points_.clear();
    lookups_.ResetPoints();
    // Runs after all nodes are joined. Exits of other types get a point later, once a link or a
    // street route leads to them.
    for (OrvNode* node : nodes) {
        for (const Exit* exit : node->nodeExits) {
            if (exit->nodeType == NodeType::IN) CreatePoint(*exit);
        }
    }
}

void RoadBake::MakeStreetRoutes(OrvStreet& street) {
    // A street needs both ends to carry a route; the check also protects the two index accesses
    // below.
    if (street.connectedNodes.size() != 2) return;
    street.isRoad = manager_.isRouteMap;
    street.UpdatePosition();
    street.UpdateLines();
    const OrvNode* a = street.connectedNodes[0].Get();
    const OrvNode* b = street.connectedNodes[1].Get();
    if (!a || !b) return;
    // Tries each exit pair on this street and orders it from OUT to IN, so both driving directions
    // are covered. Two OUT exits facing two IN exits give four attempts, and FindLine decides
    // which of them have a line.
    for (const Exit* x : a->nodeExits) {
        if (x->Street() != &street) continue;
        for (const Exit* y : b->nodeExits) {
            if (y->Street() != &street) continue;
            if (x->nodeType == NodeType::OUT && y->nodeType == NodeType::IN) {
                AddStreetRoute(street, *x, *a, *y, *b);
            } else if (y->nodeType == NodeType::OUT && x->nodeType == NodeType::IN) {
                AddStreetRoute(street, *y, *b, *x, *a);
            }
        }
    }
}

void RoadBake::AddStreetRoute(OrvStreet& street, const Exit& from, const OrvNode& fromNode,
                              const Exit& to, const OrvNode& toNode) {
    OrvStreet::OrvStreetLine* line = street.FindLine(from.position, to.position);
    // Leaving before any point is created keeps exits without a line from adding unused points.
    if (!line) return;
    // Both points are made before anything refers into points_, as appending can move its
    // elements. An IN exit normally finds the point MakeNodePoints gave it, links included.
    const int source = CreateNodePoint(from);
    const int target = CreateNodePoint(to);
    // The neighbouring lane is sought among exits of the same kind: OUT beside the source, IN
    // beside the target.
    if (const Exit* other = OtherLane(fromNode, street, NodeType::OUT, from)) {
        points_[static_cast<std::size_t>(source)].point.hasOtherLine = true;
        points_[static_cast<std::size_t>(source)].point.otherLine = other->position;
    }
    if (const Exit* other = OtherLane(toNode, street, NodeType::IN, to)) {
        points_[static_cast<std::size_t>(target)].point.hasOtherLine = true;
        points_[static_cast<std::size_t>(target)].point.otherLine = other->position;
    }
    // The offset is added to the stored control points, so a second pass over the same line would
    // shift it again. The samples are recomputed afterwards because HandOver copies them.
    line->bezier->ctrlPoint1 += street.streetOffset;
    line->bezier->ctrlPoint2 += street.streetOffset;
    line->bezier->UpdatePoints();

    // Uses the stored point's position, not the exit's, so the route ends exactly on a point even
    // if the lookup matched a slightly different position.
    const glm::vec3 targetPosition = points_[static_cast<std::size_t>(target)].point.position;
    std::vector<BakeRoute>& next = points_[static_cast<std::size_t>(source)].next;
    // One route per target position: the first is kept, and a later line to the same place is
    // dropped.
    const bool known = std::any_of(next.begin(), next.end(), [&](const BakeRoute& route) {
        return RoadMath::SamePosition(route.to, targetPosition);
    });
    if (!known)
        next.push_back(
            BakeRoute{to.isAIEnabled, targetPosition, line->navigationType, line->bezier});
}

// Makes a point together with its links through the node. If the position is already taken, the
// existing point is returned unchanged, so whichever call reaches a position first decides its
// contents.
int RoadBake::CreatePoint(const Exit& exit) {
    if (const int existing = lookups_.FindPoint(exit.position); existing >= 0) return existing;
    BakePoint point;
    point.point.position = exit.position;
    point.point.direction = exit.direction;
    point.point.navigationType = exit.nodeType;
    point.point.isAIEnabled = exit.isAIEnabled;
    point.point.isCrossing = exit.isCrossing;
    TakeLights(exit, point.point);
    for (const OrvNode::OrvNodeNext& link : exit.next) {
        // Link targets are appended while this point is still a local, so they get lower indices:
        // with 5 points stored, two new targets become 5 and 6 and this one 7.
        const int target = CreateNodePoint(*link.nextNode);
        link.bezier->UpdatePoints();
        point.next.push_back(BakeRoute{link.isAIEnabled,
                                       points_[static_cast<std::size_t>(target)].point.position,
                                       OrvRoadManager::NavigationType::NONE, link.bezier});
    }
    return AppendPoint(std::move(point));
}

// Makes a bare point without links and, unlike CreatePoint, leaves isAIEnabled at its default.
// Calling this for link targets also keeps the creation from recursing through the node.
int RoadBake::CreateNodePoint(const Exit& exit) {
    if (const int existing = lookups_.FindPoint(exit.position); existing >= 0) return existing;
    BakePoint point;
    point.point.position = exit.position;
    point.point.direction = exit.direction;
    point.point.navigationType = exit.nodeType;
    point.point.isCrossing = exit.isCrossing;
    TakeLights(exit, point.point);
    return AppendPoint(std::move(point));
}

int RoadBake::AppendPoint(BakePoint point) {
    // The index given to the lookup has to equal the slot the point lands in, so it is read before
    // the push.
    const int index = static_cast<int>(points_.size());
    lookups_.AddPoint(index, point.point.position);
    points_.push_back(std::move(point));
    return index;
}

void RoadBake::HandOver() {
    std::vector<OrvRoadManager::NavigationPoint> points;
    std::vector<OrvRoadManager::NavigationRoute> routes;
    std::vector<OrvRoadManager::RouteCurve> curves;
    std::vector<glm::vec3> samples;
    // A curve shared by several routes is stored once.
    std::unordered_map<const OrvBezier*, int> curveIndex;
    points.reserve(points_.size());
    for (const BakePoint& bakePoint : points_) {
        OrvRoadManager::NavigationPoint point = bakePoint.point;
        // Each point refers to a contiguous run of routes: if the first has 2 and the second 3,
        // they store start 0 with count 2 and start 2 with count 3.
        point.firstRoute = static_cast<int>(routes.size());
        point.routeCount = static_cast<int>(bakePoint.next.size());
        for (const BakeRoute& bakeRoute : bakePoint.next) {
            // The current curve count is the index a new curve will get; for a known curve emplace
            // ignores it and returns the stored index.
            auto [found, added] =
                curveIndex.emplace(bakeRoute.bezier.get(), static_cast<int>(curves.size()));
            if (added) {
                const OrvBezier& bezier = *bakeRoute.bezier;
                // The sample start is read before the samples are appended, so it marks this
                // curve's first one.
                curves.push_back(OrvRoadManager::RouteCurve{
                    bezier.startPoint, bezier.endPoint, bezier.ctrlPoint1, bezier.ctrlPoint2,
                    static_cast<int>(samples.size()), static_cast<int>(bezier.points.size())});
                samples.insert(samples.end(), bezier.points.begin(), bezier.points.end());
            }
            OrvRoadManager::NavigationRoute route;
            route.isAIEnabled = bakeRoute.isAIEnabled;
            route.to = bakeRoute.to;
            route.navigationType = bakeRoute.navigationType;
            // From here on the route names its curve by index into curves instead of by pointer.
            route.bezier = found->second;
            routes.push_back(route);
        }
        points.push_back(point);
    }
    manager_.AdoptRoutes(std::move(points), std::move(routes), std::move(curves),
                         std::move(samples));
}

}  // namespace RoadDetail
