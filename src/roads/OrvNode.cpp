/*
 * Turns a road node and its neighbours into the lane graph that AI traffic drives. Streets must be
 * joined first; CreateNodeConnections then places the lane ends, called exits, around the node and
 * links them along each street, and CreateCrossRoadStreets links arriving lanes to leaving ones
 * across the junction. An IN exit is where cars reach the node and an OUT exit is where they leave
 * it, so paths alternate OUT to IN along a street and IN to OUT over a crossing. Links are raw
 * pointers into exitStore_ of the nodes, so exits must outlive the links to them.
 */
#include "roads/OrvNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/GameObject.h"
#include "roads/BakeLookups.h"
#include "roads/OrvBezier.h"
#include "roads/OrvRoadManager.h"
#include "roads/OrvStreet.h"
#include "roads/detail/RoadMath.h"

namespace {

using Exit = OrvNode::OrvNodeConnections;
using Connection = OrvNode::OrvStreetConnections;

/// Turns sharper than this (radians) are no straight-on continuation at a
/// crossing of three or more streets.
constexpr float kStraightOnAngle = 0.35f;
/// Half length of the road axis a turn must not cross, metres.
constexpr float kAxisHalfLength = 20.0f;

std::shared_ptr<OrvBezier> Straight(const glm::vec3& from, const glm::vec3& to) {
    // This overload of Create samples the curve, so straight links are ready to use, unlike the
    // bent ones made below.
    return std::make_shared<OrvBezier>(OrvBezier::Create(from, to, true));
}

glm::vec2 Flat(const glm::vec3& v) {
    return glm::vec2(v.x, v.z);
}

/// A left turn in right-hand traffic: the vertical part of cross(a, b) is not
/// negative (left-handed frame), straight on included.
bool IsLeftTurn(const glm::vec3& a, const glm::vec3& b) {
    // Both directions point away from the node, so a looks back to where the car came from.
    // Arriving from the south, a = (0, 0, -1): a western exit with b = (-1, 0, 0) gives 1, a left
    // turn, and an eastern one gives -1.
    return a.z * b.x - a.x * b.z >= 0.0f;
}

bool CrossesAxis(const Exit& from, const Exit& to, const glm::vec3& centre, const glm::vec3& axis) {
    // The axis is a 40 m segment centred on the node; a path that meets its line farther out does
    // not count as crossing.
    return OrvNode::FasterLineSegmentIntersection(Flat(from.position), Flat(to.position),
                                                  Flat(centre + kAxisHalfLength * axis),
                                                  Flat(centre - kAxisHalfLength * axis));
}

bool JoinsBoth(const Connection& connection, const OrvNode* a, const OrvNode* b) {
    return connection.HasConnectedNode(a) && connection.HasConnectedNode(b);
}

}  // namespace

// --- OrvStreetConnections ---------------------------------------------------

OrvNode* OrvNode::OrvStreetConnections::GetConnectedNode(const OrvNode* node) const {
    for (const ObjectPtr<OrvNode>& other : connectedNodes) {
        // Returns the first entry that is not the given node, so the result is the opposite end
        // when the connection joins two nodes.
        if (other.Get() != node) return other.Get();
    }
    return nullptr;
}

bool OrvNode::OrvStreetConnections::HasConnectedNode(const OrvNode* node) const {
    return std::any_of(connectedNodes.begin(), connectedNodes.end(),
                       [node](const ObjectPtr<OrvNode>& other) { return other.Get() == node; });
}

float OrvNode::OrvStreetConnections::GetHighestOffset(const OrvNode& node) const {
    float highest = 0.0f;
    for (const Exit* exit : node.nodeExits) {
        if (exit->nodeType != NodeType::IN || exit->Street() != street.Get()) continue;
        // IN lanes of two-way streets have negative offsets, so sizes are compared: lanes at -1
        // and -3 give 3 here and 1 in GetLowestOffset. Without a matching lane the result stays 0.
        highest = std::max(highest, std::abs(exit->offset));
    }
    return highest;
}

float OrvNode::OrvStreetConnections::GetLowestOffset(const OrvNode& node) const {
    // Infinity remains when the street has no arriving lane here, and no finite lane offset equals
    // it.
    float lowest = std::numeric_limits<float>::infinity();
    for (const Exit* exit : node.nodeExits) {
        if (exit->nodeType != NodeType::IN || exit->Street() != street.Get()) continue;
        lowest = std::min(lowest, std::abs(exit->offset));
    }
    return lowest;
}

// --- OrvNodeConnections -----------------------------------------------------

void OrvNode::OrvNodeConnections::Add(OrvNodeConnections* nextNode,
                                      std::shared_ptr<OrvBezier> bezier) {
    for (const OrvNodeNext& link : next) {
        // Targets are compared by position, not by pointer, so repeated linking of the same pair
        // is harmless. The first link wins and the new curve is dropped.
        if (RoadMath::SamePosition(link.nextNode->position, nextNode->position)) return;
    }
    // The AI flag is copied when the link is made; later changes to the exit do not reach it.
    next.push_back(OrvNodeNext{nextNode->isAIEnabled, nextNode, std::move(bezier)});
    nextNode->AddPrev(this);
}

void OrvNode::OrvNodeConnections::AddPrev(OrvNodeConnections* prev) {
    if (std::find(prevs.begin(), prevs.end(), prev) == prevs.end()) prevs.push_back(prev);
}

OrvStreet* OrvNode::OrvNodeConnections::Street() const {
    return connection ? connection->street.Get() : nullptr;
}

// --- OrvNode ------------------------------------------------------------------

glm::vec3 OrvNode::Position() const {
    return transform().Position();
}

OrvNode::OrvNodeConnections& OrvNode::NewExit() {
    // Exits are allocated one by one so that their addresses survive growth of the store;
    // nodeExits, next, prevs and mainRoadNext all hold such addresses.
    exitStore_.push_back(std::make_unique<OrvNodeConnections>());
    return *exitStore_.back();
}

OrvNode::OrvNodeConnections& OrvNode::CreateNodeConnection(
    const std::shared_ptr<OrvStreetConnections>& connection, NodeType type, float lineOffset,
    const OrvRoadManager& manager) {
    const OrvNode* far = connection->GetConnectedNode(this);
    const OrvStreet* street = connection->street.Get();
    // The exit faces the street's authored point when changeNodeExits is set, otherwise the far
    // node. With neither, the target is the node itself and gives no direction.
    const glm::vec3 target = street && street->changeNodeExits ? street->ctrlPoint1Offset
                             : far                             ? far->Position()
                                                               : Position();
    const glm::vec3 u = RoadMath::Normalized(transform().InverseTransformPoint(target));
    // u turned a quarter clockwise seen from above: the right-hand side.
    const glm::vec3 right(u.z, u.y, -u.x);
    // For an unrotated, unscaled node at the origin with its neighbour along +z, u is (0, 0, 1)
    // and right is (1, 0, 0). A lineOffset of 1, lineSpacing of 2 and crossRange of 5 put the exit
    // at (2, 0, 5). A negative offset moves it to the other side.
    glm::vec3 position =
        transform().TransformPoint(right * lineOffset * manager.lineSpacing) + u * crossRange;
    // Slopes towards the neighbour would lift or sink the exit, so it takes the node's own height.
    position.y = Position().y;

    OrvNodeConnections& exit = NewExit();
    exit.position = position;
    exit.direction = u;
    exit.nodeType = type;
    exit.offset = lineOffset;
    exit.connection = connection;
    // A lane end is open to AI only when the nodes at both ends of the street are.
    exit.isAIEnabled = (far ? far->isAIEnabled : true) && isAIEnabled;
    exit.isCrossing = connectedNodes.size() > 2;
    nodeExits.push_back(&exit);
    return exit;
}

void OrvNode::CreateNodeConnections(const OrvRoadManager& manager) {
    for (const std::shared_ptr<OrvStreetConnections>& connection : streets) {
        const OrvStreet* street = connection->street.Get();
        if (!street) continue;
        // A one-way street gets a single exit at each end, whatever its linesNumber: OUT at its
        // start node and IN at the other.
        if (street->isOneWay) {
            if (street->startNode.Get() == this) {
                CreateNodeConnection(connection, NodeType::OUT, street->oneWayOffsetStart, manager);
            } else {
                CreateNodeConnection(connection, NodeType::IN, street->oneWayOffsetEnd, manager);
            }
            continue;
        }
        for (int i = 0; i < street->linesNumber; ++i) {
            // Lanes sit at odd multiples of offset, mirrored about the street's centre. With
            // offset 0.5 and two lanes, the OUT exits are at 0.5 and 1.5 and the IN exits at -0.5
            // and -1.5.
            const float laneOffset = offset * static_cast<float>(2 * i + 1);
            CreateNodeConnection(connection, NodeType::OUT, laneOffset, manager);
            CreateNodeConnection(connection, NodeType::IN, -laneOffset, manager);
        }
    }
    // Linking waits until this node has all its exits. If the neighbour has none yet, nothing is
    // linked now; the neighbour's own call makes the links in both directions.
    for (const std::shared_ptr<OrvStreetConnections>& connection : streets) {
        if (connection->connectedNodes.size() == 2) LinkAlongStreet(*connection);
    }
}

void OrvNode::LinkAlongStreet(const OrvStreetConnections& connection) {
    OrvNode* far = connection.GetConnectedNode(this);
    const OrvStreet* street = connection.street.Get();
    if (!far || !street) return;
    auto link = [street](const std::vector<Exit*>& from, const std::vector<Exit*>& to) {
        for (Exit* out : from) {
            if (out->nodeType != NodeType::OUT || out->Street() != street) continue;
            for (Exit* in : to) {
                if (in->nodeType != NodeType::IN || in->Street() != street) continue;
                // Every leaving lane is linked to every arriving lane of the same street, so two
                // lanes give four links per direction and cars can change lane on the way.
                out->Add(in, Straight(out->position, in->position));
            }
        }
    };
    link(nodeExits, far->nodeExits);
    link(far->nodeExits, nodeExits);
}

// The order matters: LinkTurns reads the mainRoadNext chosen by LinkStraightOn, and LinkFallback
// looks for arriving lanes that the first two left without a link.
void OrvNode::CreateCrossRoadStreets(const OrvRoadManager& manager) {
    LinkStraightOn(manager);
    LinkTurns(manager);
    LinkFallback(manager);
}

// Picks for each arriving lane the leaving lane that best continues it, then links the pair.
// Candidates must belong to another street with the same number of lanes and have the same
// distance from the street's centre, so cars keep their lane.
void OrvNode::LinkStraightOn(const OrvRoadManager& manager) {
    const bool fewStreets = connectedNodes.size() < 3;
    for (Exit* in : nodeExits) {
        if (in->nodeType != NodeType::IN || !in->Street()) continue;
        const OrvNode* farIn = in->connection->GetConnectedNode(this);
        float best = std::numeric_limits<float>::infinity();
        for (Exit* out : nodeExits) {
            if (out->nodeType != NodeType::OUT || !out->Street()) continue;
            if (out->Street() == in->Street()) continue;
            if (out->Street()->linesNumber != in->Street()->linesNumber) continue;
            const OrvNode* farOut = out->connection->GetConnectedNode(this);
            if (!farIn || !farOut) continue;
            // The angle is measured at the far end of the leaving street and is 0 when both
            // streets form one line. A right-angled corner with equally long arms gives 45
            // degrees, about 0.785, above the limit of 0.35.
            const float g = findAngle(farIn->Position(), farOut->Position(), Position());
            if (g < best && std::abs(in->offset) == std::abs(out->offset)) {
                // Where fewer than three streets meet, even a sharp bend is the continuation, so
                // the limit is ignored.
                if (fewStreets || g < kStraightOnAngle) in->mainRoadNext = out;
                best = g;
            }
        }
    }
    for (Exit* in : nodeExits) {
        if (in->nodeType != NodeType::IN || !in->mainRoadNext) continue;
        Exit* out = in->mainRoadNext;
        if (isStreight) {
            in->Add(out, Straight(in->position, out->position));
            continue;
        }
        const OrvNode* farIn = in->connection->GetConnectedNode(this);
        if (!farIn) continue;
        // Runs from the far node towards this one, the way arriving cars drive, so the curve
        // starts along their course. The curve gets no samples here; UpdatePoints must run before
        // its points are read.
        const glm::vec3 dirIn =
            RoadMath::Normalized(farIn->transform().InverseTransformPoint(Position()));
        in->Add(out, std::make_shared<OrvBezier>(OrvBezier::Create(
                         in->position, out->position, dirIn, true, manager.turnBezierStrength)));
    }
}

std::shared_ptr<OrvBezier> OrvNode::TurnCurve(const OrvNodeConnections& from,
                                              const OrvNodeConnections& to,
                                              const OrvRoadManager& manager) const {
    if (isCrossStreight) return Straight(from.position, to.position);
    const OrvNode* farIn = from.connection->GetConnectedNode(this);
    // With a zero direction both control points fall on the start, and the curve becomes a
    // straight line.
    const glm::vec3 dirIn =
        farIn ? RoadMath::Normalized(farIn->transform().InverseTransformPoint(Position()))
              : glm::vec3(0.0f);
    return std::make_shared<OrvBezier>(
        OrvBezier::Create(from.position, to.position, dirIn, true, manager.turnBezierStrength));
}

// Left turns belong to the lane nearest the street's centre and right turns to the outermost one;
// with a single lane both are allowed. Exact comparison works for an arriving lane because its own
// offset is among those searched. A leaving lane is matched through the mirrored offset of the
// arriving ones.
bool OrvNode::TurnAllowed(const OrvNodeConnections& from, bool left) const {
    const float lane = std::abs(from.offset);
    return left ? lane == from.connection->GetLowestOffset(*this)
                : lane == from.connection->GetHighestOffset(*this);
}

void OrvNode::LinkTurns(const OrvRoadManager& manager) {
    if (onlyStraight) return;
    const glm::vec3 centre = Position();
    for (Exit* in : nodeExits) {
        if (in->nodeType != NodeType::IN || !in->Street()) continue;
        for (Exit* out : nodeExits) {
            if (out->nodeType != NodeType::OUT || !out->Street()) continue;
            if (out->Street() == in->Street()) continue;
            const bool left = IsLeftTurn(in->direction, out->direction);
            const Exit* main = in->mainRoadNext;
            // The continuation was linked before, and its street is left out altogether so that no
            // turn leads into its other lanes.
            if (main && (out == main || out->Street() == main->Street())) continue;
            // The lane rule applies to the arriving lane, except for a turn
            // without continuation that may not cross over the crossroad:
            // there it picks the lane the turn leaves by.
            const Exit* laneExit = in;
            if (!canTurnOverCrossroad) {
                // Take a car coming from the south with a continuation to the north. Its path from
                // (2, -5) to a western exit at (-5, 2) cuts its own road's axis at (0, -3) and is
                // dropped, while the path to an eastern exit at (5, -2) stays clear of it.
                const glm::vec3& axis = main ? in->direction : out->direction;
                if (CrossesAxis(*in, *out, centre, axis)) continue;
                if (!main) laneExit = out;
            }
            if (!TurnAllowed(*laneExit, left)) continue;
            in->Add(out, TurnCurve(*in, *out, manager));
        }
    }
}

// Keeps arriving cars from being stranded: a lane still without a link gets one to every leaving
// lane of the other streets, with no regard to the turn rules. A dead end has no other street and
// is skipped.
void OrvNode::LinkFallback(const OrvRoadManager& manager) {
    if (connectedNodes.size() <= 1) return;
    for (Exit* in : nodeExits) {
        if (in->nodeType != NodeType::IN || !in->next.empty() || !in->Street()) continue;
        for (Exit* out : nodeExits) {
            if (out->nodeType != NodeType::OUT || out->Street() == in->Street()) continue;
            if (isCrossStreight) {
                in->Add(out, Straight(in->position, out->position));
            } else {
                // The direction aims at the node's centre and need not be a unit vector, since the
                // curve's control distance is set by turnBezierStrength and the direction's length
                // merely caps it.
                in->Add(out, std::make_shared<OrvBezier>(OrvBezier::Create(
                                 in->position, out->position, Position() - in->position, true,
                                 manager.turnBezierStrength)));
            }
        }
    }
}

// Sorts the exits into two signal groups. The two neighbours lying most nearly opposite each other
// form the main road, whose exits get lightIndex 1; the rest get 0. Exits must exist beforehand.
void OrvNode::SetLights() {
    if (!streetLights) return;
    const OrvNode* mainA = nullptr;
    const OrvNode* mainB = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const ObjectPtr<OrvNode>& p : connectedNodes) {
        for (const ObjectPtr<OrvNode>& q : connectedNodes) {
            // Both orders of a pair are tried because the angle is taken at the second node and
            // differs when the arms are unequal.
            if (!p || !q || p.Get() == q.Get()) continue;
            const float g = findAngle(p->Position(), q->Position(), Position());
            if (g < best) {
                best = g;
                mainA = p.Get();
                mainB = q.Get();
            }
        }
    }
    for (NodeType type : {NodeType::IN, NodeType::OUT}) {
        for (Exit* exit : nodeExits) {
            if (exit->nodeType != type) continue;
            const OrvNode* far =
                exit->connection ? exit->connection->GetConnectedNode(this) : nullptr;
            exit->lightIndex = far && (far == mainA || far == mainB) ? 1 : 0;
        }
    }
}

// Makes sure both nodes hold the same connection record for their street. A record found on either
// side is shared with the other, so repeated calls, or calls from both ends, do not build a second
// one.
void OrvNode::ConnectStreet(OrvNode& neighbour, BakeLookups& lookups, OrvRoadManager& manager,
                            bool neighbourFirst) {
    auto joining = [&](const std::vector<std::shared_ptr<OrvStreetConnections>>& list) {
        auto found = std::find_if(list.begin(), list.end(), [&](const auto& connection) {
            return JoinsBoth(*connection, &neighbour, this);
        });
        return found == list.end() ? nullptr : *found;
    };
    if (std::shared_ptr<OrvStreetConnections> theirs = joining(neighbour.streets)) {
        if (!joining(streets)) streets.push_back(theirs);
        if (OrvStreet* street = theirs->street.Get()) lookups.AddStreet(*street);
        return;
    }
    if (std::shared_ptr<OrvStreetConnections> ours = joining(streets)) {
        neighbour.streets.push_back(ours);
        if (OrvStreet* street = ours->street.Get()) lookups.AddStreet(*street);
        return;
    }
    std::vector<ObjectPtr<OrvNode>> ends{this, &neighbour};
    if (neighbourFirst) std::swap(ends[0], ends[1]);
    // A street object may already exist without a connection record, so the index is asked before
    // a new one is created. A street found this way keeps its own node order and position.
    OrvStreet* street = lookups.FindStreet(*this, neighbour);
    if (!street) {
        street = OrvStreet::Create(manager);
        street->connectedNodes = ends;
        street->transform().SetPosition((Position() + neighbour.Position()) * 0.5f);
    }
    auto connection = std::make_shared<OrvStreetConnections>();
    connection->connectedNodes = ends;
    connection->street = street;
    neighbour.streets.push_back(connection);
    streets.push_back(connection);
    // Registers the street so that later searches through the same lookups can find it.
    lookups.AddStreet(*street);
}

void OrvNode::AddStreets(OrvRoadManager& manager) {
    std::unique_ptr<BakeLookups> lookups = BakeLookups::CreateIndexed();
    // The index starts with the streets already under the manager, which lets ConnectStreet reuse
    // them.
    lookups->ResetStreets(manager.gameObject()->GetComponentsInChildren<OrvStreet>());
    for (const ObjectPtr<OrvNode>& neighbour : connectedNodes) {
        if (neighbour) ConnectStreet(*neighbour, *lookups, manager, true);
    }
}

bool OrvNode::FasterLineSegmentIntersection(const glm::vec2& p1, const glm::vec2& p2,
                                            const glm::vec2& p3, const glm::vec2& p4) {
    // Segments whose bounding boxes do not overlap cannot meet, which settles most distant pairs
    // without a division.
    if (std::max(p1.x, p2.x) < std::min(p3.x, p4.x) || std::max(p3.x, p4.x) < std::min(p1.x, p2.x))
        return false;
    if (std::max(p1.y, p2.y) < std::min(p3.y, p4.y) || std::max(p3.y, p4.y) < std::min(p1.y, p2.y))
        return false;
    const glm::vec2 a = p2 - p1;
    const float c = a.y * (p3.x - p4.x) - a.x * (p3.y - p4.y);
    // A zero denominator means parallel segments; overlapping ones on the same line also count as
    // not crossing.
    if (c == 0.0f) return false;
    const float d = (p1.x - p3.x) * (p3.y - p4.y) - (p1.y - p3.y) * (p3.x - p4.x);
    const float e = a.x * (p1.y - p3.y) - a.y * (p1.x - p3.x);
    // alpha and beta are the positions of the crossing along p1-p2 and p3-p4. For (0,0)-(4,0) and
    // (1,-1)-(1,1), c = 8, d = 2 and e = 4, so alpha = 0.25, beta = 0.5 and the crossing is (1,
    // 0).
    const float alpha = d / c;
    const float beta = e / c;
    if (alpha < 0.0f || alpha > 1.0f || beta < 0.0f || beta > 1.0f) return false;
    const glm::vec2 crossing = p1 + a * alpha;
    // Merely touching at an end point is not a crossing.
    return !RoadMath::SamePosition(crossing, p1) && !RoadMath::SamePosition(crossing, p2) &&
           !RoadMath::SamePosition(crossing, p3) && !RoadMath::SamePosition(crossing, p4);
}

// Horizontal angle at p1 in the triangle p0, p1, p2, in radians, from the law of cosines. For p0 =
// (0, -100), p1 = (100, 0) and p2 = (0, 0) the cosine is 20000 / (2 * 141.4 * 100), about 0.707,
// which is 45 degrees.
float OrvNode::findAngle(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2) {
    const glm::vec2 a0 = Flat(p0), a1 = Flat(p1), a2 = Flat(p2);
    const float aSqr = glm::dot(a1 - a0, a1 - a0);
    const float bSqr = glm::dot(a1 - a2, a1 - a2);
    const float cSqr = glm::dot(a2 - a0, a2 - a0);
    const float angle =
        std::acos((aSqr + bSqr - cSqr) / (2.0f * std::sqrt(aSqr) * std::sqrt(bSqr)));
    // Points in line can round the cosine past 1, and coinciding points divide zero by zero; both
    // give NaN, which is returned as 0 and so ranks as straight on.
    return std::isnan(angle) ? 0.0f : angle;
}
