#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

/// The authored city: JSON under content/cities/ (`<city>.json`).
///
/// A city file is one object:
///
///     { "version": 1, "name": "testtown",
///       "roadManager": { "lightsActive": true, "lineSpacing": 1, ... },
///       "nodes":   [ { "name": "A", "position": [0, 0, 0],
///                      "connectedNodes": ["B"], "streetLights": false, ... } ],
///       "streets": [ { "nodes": ["A", "B"], "isOneWay": true, "linesNumber": 1, ... } ],
///       "lights":  [ { "name": "L1", "position": [...], "yaw": 180,
///                      "connectionPosition": [...], "busTrigger": { ... } } ],
///       "stops": [], "lines": [], "spawnZones": [], "pedestrians": [], "scenery": [],
///       "aiPool": [], "waypointMovers": [] }
///
/// Nodes and their neighbours are required; a street needs authoring only
/// for its flags (baking makes plain two-way streets for the rest). Field
/// names and defaults are those of the road components (OrvNode, OrvStreet,
/// OrvRoadManager, OrvLights). The last seven lists are kept as raw JSON for
/// the stops, lines, traffic (TrafficCityData), pedestrians and scenery.
///
/// Loading checks everything: a missing or unknown field, a wrong type, a
/// non-finite number, an unknown or duplicate name, a node linked to itself
/// or listing a neighbour twice, a street between nodes that are not
/// neighbours or a second street for the same pair is an error naming the
/// file and the element, and nothing is loaded.
///
/// What a city may hold is bounded, so every city that loads also bakes and
/// builds in time and memory that grow about linearly with it: every number
/// (a position, an offset, a size, a time) lies within ±50 km
/// (`kWorldHalfSizeMetres`), at most `kMostNodes` junctions with at most
/// `kMostNeighbours` streets each and `kMostLaneEnds` lane ends in all,
/// `kMostStreets` authored streets,
/// `kMostLights` light heads and `kMostSectionItems` entries in each of the
/// other lists; the city's name is a plain name (`IsPlainName`), as the
/// game names files after it.
class CityFile {
public:
    struct RoadSettings {
        bool isRouteMap = false;
        float updateTime = 2.0f;
        float spawnTime = 2.0f;
        std::string location;
        int linesNumber = 1;
        float lineSpacing = 1.0f;
        float crossRoadSpacing = 0.0f;
        float turnBezierStrength = 1.0f;
        int numOfCars = 20;
        std::vector<std::string> carPerfabs;
        bool lightsActive = false;
        float lightsChangeTime = 10.0f;
        int mMaxNodeCount = 300;
        float crossingExpansion = 3.0f;
    };

    struct Node {
        std::string name;
        glm::vec3 position{0.0f};
        bool isAIEnabled = true;
        float offset = 0.4f;
        float crossRange = 10.0f;
        bool canTurnOverCrossroad = false;
        bool onlyStraight = false;
        bool streetLights = false;
        bool isStreight = false;
        bool isCrossStreight = false;
        bool spawnPoint = false;
        float spawnTimer = 5.0f;
        std::vector<std::string> connectedNodes;
    };

    struct Street {
        /// Scene object name; "Street" when not authored.
        std::string name;
        /// The two node names: connectedNodes[0], connectedNodes[1].
        std::string nodes[2];
        bool isOneWay = false;
        bool isOneWayRevers = false;
        float oneWayOffsetStart = 0.0f;
        float oneWayOffsetEnd = 0.0f;
        int linesNumber = 1;
        glm::vec3 streetOffset{0.0f};
        glm::vec3 ctrlPoint1Offset{0.0f};
        bool changeNodeExits = false;
    };

    /// The box on the road that a bus crosses when it passes the head.
    struct BusTrigger {
        glm::vec3 position{0.0f};
        /// Degrees; the box's forward axis points against the controlled traffic.
        float yaw = 0.0f;
        /// Box size, metres.
        glm::vec3 size{6.0f, 3.0f, 1.0f};
    };

    /// A traffic-light head of the city cycle.
    struct LightHead {
        std::string name;
        glm::vec3 position{0.0f};
        /// Degrees about the vertical axis.
        float yaw = 0.0f;
        glm::vec3 connectionPosition{0.0f};
        bool hasBusTrigger = false;
        BusTrigger busTrigger;
        /// Lamps of each colour.
        int lamps = 1;
        float minDist = 0.0f;
        float maxDist = 30.0f;
        float minBrightness = 0.0f;
        float maxBrightness = 0.4f;
        int searchNearestPoints = 3;
        float mUpdateTime = 0.5f;
    };

    struct City {
        std::string name;
        RoadSettings roadManager;
        std::vector<Node> nodes;
        std::vector<Street> streets;
        std::vector<LightHead> lights;
        /// Lists for later parts of the game, as JSON text, by key
        /// ("stops", "lines", "spawnZones", "pedestrians", "scenery", "aiPool",
        /// "waypointMovers").
        std::vector<std::pair<std::string, std::string>> otherSections;
    };

    /// The largest city file read, bytes.
    static constexpr std::size_t kMostFileBytes = std::size_t{64} << 20;
    /// Every number of a city file lies within this of 0: positions in
    /// metres from the world's middle (the world is 100 km across), and
    /// every distance, size and time is smaller than the world.
    static constexpr float kWorldHalfSizeMetres = 50000.0f;
    static constexpr int kMostNodes = 10000;
    static constexpr int kMostNeighbours = 16;
    static constexpr int kMostStreets = 20000;
    static constexpr int kMostLights = 40000;
    /// Each street's lanes counted at each of its two junctions, summed over
    /// the city: what the bake's navigation points and baked file grow with
    /// (a 100 × 100 grid of one-lane streets has 39,600; its baked file is
    /// 174 MB).
    static constexpr int kMostLaneEnds = 50000;
    /// Entries of each of the other lists (stops, lines, scenery…).
    static constexpr int kMostSectionItems = 50000;
    /// Characters of a plain name.
    static constexpr std::size_t kMostNameLength = 64;

    /// Whether `name` can name a file: 1 to `kMostNameLength` characters,
    /// none of them '/', '\\' or a control character, and not "." or "..".
    static bool IsPlainName(const std::string& name);

    /// The keys of `otherSections`, in file order.
    static const std::vector<std::string>& OtherSectionKeys();

    /// Reads and checks the city file at `path`. On failure `error` names
    /// the file and the element, and `city` is left unchanged.
    static bool Load(const std::string& path, City& city, std::string& error);
    /// The same for file contents; `fileName` is used in messages.
    static bool Parse(const std::string& text, const std::string& fileName, City& city,
                      std::string& error);
    /// The city as file contents (what gen-grid writes), defaults left out.
    static std::string ToJson(const City& city);
};
