#pragma once
#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "hubs/NamedInstance.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectPtr.h"
#include "roads/OrvNode.h"
#include "roads/OrvStreet.h"
#include "roads/detail/TrafficLanesFwd.h"

class BakeLookups;
class GameObject;
class Transform;
class VehicleAIControlHigh;
namespace RoadDetail {
class OpenList;
class PointGrid;
class RoadBake;
class RouteGraph;
}  // namespace RoadDetail

/// The road network of a city: its settings, the baked navigation points
/// and routes, the crossings, the city-wide light cycle and the path search.
///
/// How it works: it sits on the scene object "RoadManager" with the road
/// nodes and streets below it. While authoring, `Bake` turns nodes and
/// streets into lane exits, lane lines and the navigation network (the
/// `citybus bake` command runs it and stores the result beside the city
/// file); nothing bakes during play. At play the baked network is handed in
/// with `SetNetwork`; at creation the manager caches the main camera and, on
/// route-map cities, indexes routes to their target points; before its first
/// frame it starts the light cycle `ChangeLights` (when `lightsActive`) and
/// collects its nodes. AI cars, light heads, the map and the bus lines then
/// query the network: nearest points, the next point along a street or
/// through a node, crossing boxes, and paths (`Calculate`, `GetRoute`).
///
/// Points, routes and curve samples live in contiguous arrays; a point is
/// named by its index in `Points()` and a route by its index in the route
/// array (-1 means none). Lists keep their baked order, and every search
/// returns the first of equals in that order.
class OrvRoadManager : public Component {
public:
    using NodeType = OrvNode::NodeType;
    using RoadLightColor = OrvNode::RoadLightColor;
    using NavigationType = OrvStreet::OrvStreetLine::NavigationType;

    /// A route from a navigation point to the next one along a sampled curve.
    struct NavigationRoute {
        bool isAIEnabled = true;
        /// Position of the target point (points are identified by position).
        glm::vec3 to{0.0f};
        NavigationType navigationType = NavigationType::NONE;
        /// Index of the route's curve (see Curve / Samples).
        int bezier = -1;
        /// The first and the last point at `to`, -1 when no point is there.
        int toPoint = -1;
        int toPointLast = -1;
    };

    /// One lane exit of a node in the run-time network.
    struct NavigationPoint {
        bool isAIEnabled = true;
        /// The exit's position: the point's identity.
        glm::vec3 position{0.0f};
        /// IN: a lane arriving at a node; OUT: a lane leaving it.
        NodeType navigationType = NodeType::IN;
        /// The point's routes (`next`): route indices [firstRoute, firstRoute + routeCount).
        int firstRoute = 0;
        int routeCount = 0;
        /// The stop line of a signalled approach.
        bool hasLights = false;
        RoadLightColor lightColor = RoadLightColor::GREEN;
        RoadLightColor nextLightColor = RoadLightColor::GREEN;
        /// The exit's direction (from the node towards the far node of its street).
        glm::vec3 direction{0.0f};
        /// `otherLines`: the position of a neighbouring lane's exit of the same
        /// direction on the same street, when `hasOtherLine`.
        bool hasOtherLine = false;
        glm::vec3 otherLine{0.0f};
        /// The point belongs to a node with more than two neighbours.
        bool isCrossing = false;
    };

    /// A baked route curve: its control points and its samples.
    struct RouteCurve {
        glm::vec3 startPoint{0.0f};
        glm::vec3 endPoint{0.0f};
        glm::vec3 ctrlPoint1{0.0f};
        glm::vec3 ctrlPoint2{0.0f};
        /// The curve's first sample in the network's sample list. The
        /// manager keeps no samples that its control points give (see
        /// CurveSamples): there it is -1 for those.
        int firstSample = 0;
        int sampleCount = 0;
    };

    /// The samples of a route's curve (about one a metre, the start left out
    /// and the end the last), read like a list. Samples a baked curve's
    /// control points give (`OrvBezier::UpdatePoints`, as every bake makes
    /// them) are worked out on each read, bit for bit the same, and take no
    /// memory; other curves' samples are kept. A view: valid while the
    /// network it came from is.
    class CurveSamples {
    public:
        /// Reads the samples by index, from the first.
        class Iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using iterator_concept = std::random_access_iterator_tag;
            using value_type = glm::vec3;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = glm::vec3;

            Iterator() = default;
            Iterator(const CurveSamples* samples, std::ptrdiff_t index)
                : samples_(samples), index_(index) {}
            glm::vec3 operator*() const { return (*samples_)[static_cast<std::size_t>(index_)]; }
            glm::vec3 operator[](std::ptrdiff_t n) const { return *(*this + n); }
            Iterator& operator++() { return ++index_, *this; }
            Iterator operator++(int) { return Iterator(samples_, index_++); }
            Iterator& operator--() { return --index_, *this; }
            Iterator operator--(int) { return Iterator(samples_, index_--); }
            Iterator& operator+=(std::ptrdiff_t n) { return index_ += n, *this; }
            Iterator& operator-=(std::ptrdiff_t n) { return index_ -= n, *this; }
            friend Iterator operator+(Iterator it, std::ptrdiff_t n) { return it += n; }
            friend Iterator operator+(std::ptrdiff_t n, Iterator it) { return it += n; }
            friend Iterator operator-(Iterator it, std::ptrdiff_t n) { return it -= n; }
            friend std::ptrdiff_t operator-(const Iterator& a, const Iterator& b) {
                return a.index_ - b.index_;
            }
            friend bool operator==(const Iterator& a, const Iterator& b) {
                return a.index_ == b.index_;
            }
            friend auto operator<=>(const Iterator& a, const Iterator& b) {
                return a.index_ <=> b.index_;
            }

        private:
            const CurveSamples* samples_ = nullptr;
            std::ptrdiff_t index_ = 0;
        };

        CurveSamples() = default;
        /// The samples of `curve`: those kept at `kept`, or null to work them out.
        CurveSamples(const RouteCurve* curve, const glm::vec3* kept) : curve_(curve), kept_(kept) {}

        std::size_t size() const {
            return curve_ ? static_cast<std::size_t>(curve_->sampleCount) : 0;
        }
        bool empty() const { return size() == 0; }
        glm::vec3 operator[](std::size_t i) const;
        glm::vec3 front() const { return (*this)[0]; }
        glm::vec3 back() const { return (*this)[size() - 1]; }
        Iterator begin() const { return Iterator(this, 0); }
        Iterator end() const { return Iterator(this, static_cast<std::ptrdiff_t>(size())); }

    private:
        const RouteCurve* curve_ = nullptr;
        const glm::vec3* kept_ = nullptr;
    };

    /// A node of the path search: its point, the node it came from (an index
    /// into the search's node store, -1 for the start) and its priority.
    struct AStarNode {
        int navPoint = -1;
        int previous = -1;
        float aStarDist = 0.0f;
    };

    /// Exists in the data model; nothing builds it.
    struct GraphNode {
        int point = -1;
        int prev = -1;
    };

    /// The box around the points of a crossroad node; AI cars log into it to
    /// take turns through the crossroad.
    class OrvRoadCrossing {
    public:
        ObjectPtr<OrvNode> centralNode;
        std::vector<ObjectPtr<VehicleAIControlHigh>> mVehicles;
        /// Horizontal box (x, z), metres.
        glm::vec2 mMin{0.0f};
        glm::vec2 mMax{0.0f};

        const std::vector<ObjectPtr<VehicleAIControlHigh>>& Vehicles() const { return mVehicles; }
        /// Length of the box diagonal, metres.
        float Size() const;
        /// Strictly inside the box on x and z.
        bool Contains(const glm::vec3& pos) const;
        /// Grows the box to take in the point (the first point sets it).
        void AddPoint(const NavigationPoint& navPoint);
        /// Grows the box by `expansion` metres on every side.
        void Expand(float expansion);
        /// 3D distance from the point to the central node (+inf without one).
        float DistanceFromPoint(const NavigationPoint& navPoint) const;
        void AddVehicle(VehicleAIControlHigh& veh);
        /// Removes the first entry of `veh`.
        void RemoveVehicle(VehicleAIControlHigh& veh);

    private:
        bool hasPoints_ = false;
    };

    /// A lane exit as stored in the baked file.
    struct BakedExit {
        glm::vec3 position{0.0f};
        glm::vec3 direction{0.0f};
        NodeType nodeType = NodeType::IN;
        float offset = 0.0f;
        int lightIndex = -1;
        bool isAIEnabled = true;
        bool isCrossing = false;
        /// Name of the far node of the exit's street.
        std::string toward;
    };
    struct BakedNode {
        std::string name;
        glm::vec3 position{0.0f};
        std::vector<BakedExit> exits;
    };
    struct BakedCrossing {
        /// Name of the central node.
        std::string node;
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    /// Everything a bake produces, as the baked file holds it.
    struct BakedNetwork {
        std::vector<NavigationPoint> points;
        std::vector<NavigationRoute> routes;
        std::vector<RouteCurve> curves;
        std::vector<glm::vec3> samples;
        std::vector<BakedNode> nodes;
        std::vector<BakedCrossing> crossings;
    };

    /// Payload of OnNavigationUpdate: the path's positions, or null.
    using NavigationUpdate = const std::vector<glm::vec3>*;

    // --- authored settings (defaults as the game's authors expect) ---------
    /// Route-map variant of traffic; also picks lane lines by length.
    bool isRouteMap = false;
    /// Authored; not read.
    float updateTime = 2.0f;
    float spawnTime = 2.0f;
    std::string location;
    int linesNumber = 1;
    /// Scale applied to lane offsets; also the sideways shift of generated cars.
    float lineSpacing = 1.0f;
    /// Authored; not read.
    float crossRoadSpacing = 0.0f;
    /// Divisor for the control-point distance of turning curves.
    float turnBezierStrength = 1.0f;
    /// Cars placed by the authoring tool that lines cars up on the roads.
    int numOfCars = 20;
    /// Resource paths of the AI car templates.
    std::vector<std::string> carPerfabs;
    /// Runs the city-wide light cycle.
    bool lightsActive = false;
    /// Length of each green phase, seconds.
    float lightsChangeTime = 10.0f;
    /// Authored; not read.
    bool isDebug = true;
    float timer = 0.0f;
    /// Authored open-list cap of the path search. The search keeps every
    /// open point (one that dropped the oldest lost the way on large cities).
    int mMaxNodeCount = 300;
    /// Margin added around crossing boxes, metres.
    float crossingExpansion = 3.0f;

    // --- run-time state -----------------------------------------------------
    /// The cached camera (or bus) transform; see GetPlayerPosition.
    ObjectPtr<Transform> playerCameraTransform;
    /// Every node under the manager, collected before the first frame.
    std::vector<ObjectPtr<OrvNode>> navNodes;
    /// Crossing boxes, in node order.
    std::vector<OrvRoadCrossing> crossings;

    /// Raised by GetRoute's search with the path found (null when asked
    /// without a start). The map camera listens.
    static inline Event<NavigationUpdate> OnNavigationUpdate;
    /// Raised by the light cycle: true when green turns yellow, false when
    /// the colours switch. Every light head follows it.
    static inline Event<bool> OnChangeLights;

    OrvRoadManager();
    ~OrvRoadManager() override;

    /// The manager on the scene object "RoadManager", or null while absent.
    static OrvRoadManager* GetInstance() { return _instance.Get(); }

    void Awake() override;
    void Start() override;

    // --- the network ----------------------------------------------------------
    const std::vector<NavigationPoint>& Points() const { return points_; }
    const NavigationPoint& Point(int index) const;
    int PointCount() const { return static_cast<int>(points_.size()); }
    /// The routes of point `point` (its `next`), in order.
    std::span<const NavigationRoute> Next(int point) const;
    const NavigationRoute& Route(int route) const;
    int RouteCount() const { return static_cast<int>(routes_.size()); }
    /// Index of `route` in the route array.
    int RouteIndex(const NavigationRoute& route) const;
    const RouteCurve& Curve(const NavigationRoute& route) const;
    /// The sampled curve of `route` (none for a route without a curve).
    CurveSamples Samples(const NavigationRoute& route) const;
    /// The curve of `route` as a Bézier record (for bus-line legs).
    OrvBezier MakeBezier(const NavigationRoute& route) const;
    /// The length of route `route` along its curve, from the curve's start
    /// through its samples, metres (the straight distance for a route
    /// without a curve). The path search and the bus lines' legs measure by it.
    float RouteLength(int route) const { return routeLengths_[static_cast<std::size_t>(route)]; }
    /// The first point at `position`, or -1.
    int FindPoint(const glm::vec3& position) const;
    /// The point `routeToPointList` maps `route` to, or -1 (route-map cities).
    int RouteToPoint(int route) const;
    /// Sets a point's current signal (the light cycle does this city-wide).
    void SetLightColor(int point, RoadLightColor color, RoadLightColor next);

    /// Takes a baked network: points, routes and curves, the exits of the
    /// nodes under the manager (matched by name) and the crossings. Builds
    /// the indexes the queries use.
    void SetNetwork(BakedNetwork network);
    /// The network as the baked file stores it.
    BakedNetwork CaptureNetwork() const;

    // --- baking (authoring only) ----------------------------------------------
    /// The whole road bake over the nodes and streets under the manager.
    void Bake();
    /// The same with the given lookups (benchmarks compare lookups).
    void Bake(BakeLookups& lookups);
    /// Rebuilds `crossings` around the crossing points of every crossroad node.
    void InitializeCrossings();

    // --- queries ----------------------------------------------------------------
    /// Up to `limit` points nearest to `point`, nearest first (list order
    /// breaks ties).
    std::vector<int> GetNearestPoints(const glm::vec3& point, int limit) const;
    /// Up to `limit` points nearest to `point`, nearest first, skipping points
    /// that are not AI-enabled (with `requireAiEnabled`), those in
    /// `notPoints`, and any point at exactly the distance of one kept before.
    std::vector<int> GetNearestPoint(const glm::vec3& point, int limit, bool requireAiEnabled,
                                     std::span<const int> notPoints = {}) const;
    /// The point a vehicle at `position` heading along `direction` drives
    /// towards, preferring the first leg of `suggestedRoad` (a path as
    /// Calculate returns it). Angles in degrees; -1 when every point is excluded.
    int GetNearestPointByWeight(const glm::vec3& position, const glm::vec3& direction,
                                float acceptedForwardAngle, float acceptedRoadDirectionAngle,
                                int limit, std::span<const int> notPoints,
                                std::span<const int> suggestedRoad,
                                float suggestedRoadDistanceTolerantion) const;
    /// The AI-enabled IN point an AI car at `aiTransform` should join, or -1.
    int GetNearestPoint(const Transform& aiTransform, std::span<const int> notPoints = {}) const;
    /// The next point along the street from OUT point `cp`, chosen at random, or -1.
    int GetNextStreetPoint(int cp);
    /// The next point through the node from IN point `cp`, chosen at random,
    /// or -1. `t` (the car) takes no part in the choice.
    int GetNextCrossingPoint(int cp, const Transform* t = nullptr);
    /// The next point of route-map traffic from `cp`, or -1.
    int GetNextHighwayPoint(int cp) const;
    /// Which route-map car (VehicleAIControl) is on which route of this
    /// network, made ready for it on use: what route-map cars keep their
    /// distance by, whatever their tier.
    TrafficDetail::RouteMapLanes& RouteMapCarLanes();
    /// The nearest IN point that is not AI-enabled, or -1.
    int GetPoint(const glm::vec3& point) const;
    /// Distance from `pos` to the polyline `route`; -1 for a missing or empty one.
    static float GetDistanceToRoute(const std::vector<glm::vec3>* route, const glm::vec3& pos);
    /// The nearest node of `navNodes`, or null.
    OrvNode* GetClosestNode(const glm::vec3& position) const;
    /// The cached camera (or bus) position; zero without a current bus.
    glm::vec3 GetPlayerPosition();
    /// The crossing whose box holds the car (it is logged in), or null.
    OrvRoadCrossing* LogVehicleToCrossing(VehicleAIControlHigh& veh);

    // --- path search --------------------------------------------------------------
    /// The shortest path from `from` to `to`, ordered from `to` back to
    /// `from`, or nothing when no way leads there. Logs "Path found.",
    /// "No nodes. Iteration: …" (every point the start reaches was searched)
    /// or "Exceeded.". It runs up to 10,000 iterations, or one per point on
    /// larger networks, which is all a search can take.
    std::optional<std::vector<int>> Calculate(int from, int to);
    /// The same search spread over frames; raises OnNavigationUpdate with
    /// the path (heights 220) on success. It ends without a word after
    /// `loopIterationLimit` iterations.
    Routine getShortestPath(int from, int to, int allowedLoopIterationCountByFrame,
                            int loopIterationLimit);
    /// Starts getShortestPath(from, to, 100, 10000) on the manager (one
    /// iteration per point in all on networks of more than 10,000 points).
    RoutineHandle GetRoute(int from, int to);
    /// A timed search is running.
    bool isCalculating() const { return isCalculating_; }

    // --- lights -------------------------------------------------------------------
    /// How long the city cycle's yellow lasts, seconds.
    static constexpr float kYellowSeconds = 3.0f;
    /// The city cycle: green, 3 s of yellow, then the axes swap; forever.
    Routine ChangeLights();
    /// Seconds of game time the city cycle's yellow still lasts (0 while no
    /// cycle shows yellow, or when the colours were set by hand).
    float YellowSecondsLeft() const;

    // --- traffic (authoring and scene events; nothing in play calls them) ------------
    /// A place to put a single car: position and driving direction.
    struct CarPlace {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
    };
    /// Replaces the static cars under the child "Cars" with up to
    /// `numOfCars` new ones ("AI_1"…) from random `carPerfabs` templates,
    /// placed on the samples of straight street routes. No templates: nothing.
    void GenerateCarsOnRoad();
    /// Takes a car from the pool and starts it at `place` under "Cars",
    /// unless a vehicle stands within the 2 m sphere swept 2 m ahead (then
    /// the car stays in the pool). Returns the car, or null.
    GameObject* SpawnCar(const CarPlace& place);
    /// Starts `ResetCarsCoroutine`: every AI car under the manager goes back
    /// to its starting place, five per frame.
    void ResetCars();
    Routine ResetCarsCoroutine();

private:
    friend class RoadDetail::RoadBake;

    /// Takes the arrays a bake made and rebuilds the indexes.
    void AdoptRoutes(std::vector<NavigationPoint> points, std::vector<NavigationRoute> routes,
                     std::vector<RouteCurve> curves, std::vector<glm::vec3> samples);
    void BuildRouteToPointList();
    void ResolveRouteTargets();
    void MeasureRoutes();
    /// Keeps only the samples that the curves' control points do not give.
    void KeepUnderivedSamples(const std::vector<glm::vec3>& samples);
    /// The iterations a whole search may take: `limit`, or one per point
    /// and one more for the last step on larger networks.
    int SearchIterations(int limit) const;
    bool ValidPoint(int point) const;

    static inline NamedInstance<OrvRoadManager> _instance{"RoadManager"};

    std::vector<NavigationPoint> points_;
    std::vector<NavigationRoute> routes_;
    std::vector<RouteCurve> curves_;
    /// The samples of the curves whose control points do not give them.
    std::vector<glm::vec3> keptSamples_;
    /// Per route, its length along the curve (RouteLength).
    std::vector<float> routeLengths_;
    /// `routeToPointList`: per route, the point it maps to or -1.
    std::vector<int> routeToPointList_;
    std::unique_ptr<RoadDetail::PointGrid> pointGrid_;
    /// The network packed for the path search.
    std::unique_ptr<RoadDetail::RouteGraph> routeGraph_;
    /// `availableNodes`: the open list, shared by both forms of the search.
    std::unique_ptr<RoadDetail::OpenList> availableNodes_;
    std::unique_ptr<TrafficDetail::RouteMapLanes> routeMapLanes_;
    /// `list`: scratch of the route choosers (route indices).
    std::vector<int> list_;
    bool isCalculating_ = false;
    /// Game time the cycle's last yellow began.
    float yellowSince_ = -kYellowSeconds;
};
