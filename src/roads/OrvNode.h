#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class BakeLookups;
class OrvBezier;
class OrvRoadManager;
class OrvStreet;

/// A road node: a junction, a bend or a dead end of the drivable city.
///
/// How it works: authors place nodes under the road manager and join them
/// pairwise through `connectedNodes`; every joined pair is one street.
/// Baking (OrvRoadManager::Bake) asks each node, in order, to join its
/// streets, to place its lane exits (`CreateNodeConnections`), to link the
/// exits through the node (`CreateCrossRoadStreets`) and to group its
/// signals (`SetLights`). During play a node only stands in the scene: the
/// crossings and the light heads read its position and neighbours, and its
/// exits are the ones read back from the baked file. Nodes are authored
/// unrotated and unscaled.
class OrvNode : public Component {
public:
    /// Signal colours of the city's light cycle.
    enum class RoadLightColor { RED = 0, YELLOW = 1, GREEN = 2 };
    /// Whether a lane exit arrives at its node or leaves it.
    enum class NodeType { IN = 0, OUT = 1 };

    struct OrvNodeConnections;

    /// One street seen from its two nodes; both nodes hold the same record.
    struct OrvStreetConnections {
        /// Authored; not read.
        bool isAIEnabled = true;
        /// Exactly two nodes: the ends of the street.
        std::vector<ObjectPtr<OrvNode>> connectedNodes;
        ObjectPtr<OrvStreet> street;

        /// The first of `connectedNodes` that is not `node` (the far node).
        OrvNode* GetConnectedNode(const OrvNode* node) const;
        bool HasConnectedNode(const OrvNode* node) const;
        /// Largest |offset| of `node`'s IN exits on this street (0 when none).
        float GetHighestOffset(const OrvNode& node) const;
        /// Smallest |offset| of `node`'s IN exits on this street (+inf when none).
        float GetLowestOffset(const OrvNode& node) const;
    };

    /// A link from one exit to a following one, with its curve.
    struct OrvNodeNext {
        bool isAIEnabled = true;
        /// The exit reached; owned by its node (see `nodeExits`).
        OrvNodeConnections* nextNode = nullptr;
        /// Shared with the navigation route made from this link while baking.
        std::shared_ptr<OrvBezier> bezier;
    };

    /// A lane exit of a node: where one lane of a street meets the node.
    struct OrvNodeConnections {
        bool isAIEnabled = true;
        /// World position, metres.
        glm::vec3 position{0.0f};
        /// Unit vector from the node towards the far node of its street.
        glm::vec3 direction{0.0f};
        /// -1: no light; 0: cross axis of a signalled node; 1: main axis.
        int lightIndex = -1;
        /// The street this exit belongs to (null for exits read from a baked file).
        std::shared_ptr<OrvStreetConnections> connection;
        NodeType nodeType = NodeType::IN;
        /// Signed lateral lane offset, metres before `lineSpacing`.
        float offset = 0.0f;
        /// The node has more than two neighbours.
        bool isCrossing = false;
        /// Authored reference; not read.
        ObjectPtr<GameObject> traficLight;
        /// For an IN exit: the OUT exit that continues the road straight on.
        OrvNodeConnections* mainRoadNext = nullptr;
        std::vector<OrvNodeNext> next;
        std::vector<OrvNodeConnections*> prevs;

        /// Links `nextNode` unless a link to its position exists already.
        void Add(OrvNodeConnections* nextNode, std::shared_ptr<OrvBezier> bezier);
        /// Remembers `prev` as linking here (once).
        void AddPrev(OrvNodeConnections* prev);
        /// The street of `connection`, or null.
        OrvStreet* Street() const;
    };

    // --- authored fields (defaults as the game's authors expect) -----------
    /// Exits of this node may be used by AI traffic.
    bool isAIEnabled = true;
    /// Lane offset unit, metres: lanes lie at odd multiples of it.
    float offset = 0.4f;
    /// Distance from the node centre to its exits along each street, metres.
    float crossRange = 10.0f;
    /// Turns may cross the opposite road axis.
    bool canTurnOverCrossroad = false;
    /// No turning links are made at this node.
    bool onlyStraight = false;
    /// The node is a signalled crossing.
    bool streetLights = false;
    /// The main-road continuation through the node is a straight segment.
    bool isStreight = false;
    /// Turning links through the node are straight segments.
    bool isCrossStreight = false;
    /// Authored; no traffic logic reads it.
    bool spawnPoint = false;
    /// Authored seconds; no traffic logic reads it.
    float spawnTimer = 5.0f;
    /// Neighbours, in authored order.
    std::vector<ObjectPtr<OrvNode>> connectedNodes;

    // --- baked --------------------------------------------------------------
    /// One connection per neighbour, shared with that neighbour.
    std::vector<std::shared_ptr<OrvStreetConnections>> streets;
    /// The lane exits of this node, in the order they were made. The records
    /// are owned by the node and stay valid as long as it lives (links made
    /// by other nodes in an earlier bake may still name them).
    std::vector<OrvNodeConnections*> nodeExits;

    /// World position of the node.
    glm::vec3 Position() const;

    /// Places one exit on `connection`'s street (baking). Returns it.
    OrvNodeConnections& CreateNodeConnection(
        const std::shared_ptr<OrvStreetConnections>& connection, NodeType type, float lineOffset,
        const OrvRoadManager& manager);
    /// Places every exit of the node and links them along the streets (baking;
    /// `nodeExits` is empty when it runs).
    void CreateNodeConnections(const OrvRoadManager& manager);
    /// Links IN exits to OUT exits through the node: straight on, turns and
    /// the fallback (baking).
    void CreateCrossRoadStreets(const OrvRoadManager& manager);
    /// Assigns `lightIndex` on every exit when `streetLights` is set (baking).
    void SetLights();
    /// Joins this node's streets by hand (authoring): like the first step of
    /// baking for this node alone, without making exits.
    void AddStreets(OrvRoadManager& manager);

    /// Joins the street between this node and `neighbour` (the first step of
    /// a bake): reuses a connection either node holds, else the street of
    /// `lookups` joining them, else a new street. New streets and
    /// connections list [this, neighbour], or [neighbour, this] with
    /// `neighbourFirst`.
    void ConnectStreet(OrvNode& neighbour, BakeLookups& lookups, OrvRoadManager& manager,
                       bool neighbourFirst);

    /// Empties `nodeExits` (baking starts each node afresh).
    void ClearExits() { nodeExits.clear(); }
    /// A new exit owned by this node, not yet listed in `nodeExits`.
    OrvNodeConnections& NewExit();

    /// Whether horizontal segments p1–p2 and p3–p4 (x, z) cross at a point
    /// that is none of their ends.
    static bool FasterLineSegmentIntersection(const glm::vec2& p1, const glm::vec2& p2,
                                              const glm::vec2& p3, const glm::vec2& p4);
    /// Angle in radians at the vertex p1 between the directions to p0 and to
    /// p2, on the horizontal plane; 0 for coincident points.
    static float findAngle(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2);

private:
    void LinkAlongStreet(const OrvStreetConnections& connection);
    void LinkStraightOn(const OrvRoadManager& manager);
    void LinkTurns(const OrvRoadManager& manager);
    void LinkFallback(const OrvRoadManager& manager);
    std::shared_ptr<OrvBezier> TurnCurve(const OrvNodeConnections& from,
                                         const OrvNodeConnections& to,
                                         const OrvRoadManager& manager) const;
    /// The lane rule of turns: a left turn only by the innermost lane of
    /// `lane`'s street at this node, a right turn only by the outermost.
    bool TurnAllowed(const OrvNodeConnections& lane, bool left) const;

    std::vector<std::unique_ptr<OrvNodeConnections>> exitStore_;
};
