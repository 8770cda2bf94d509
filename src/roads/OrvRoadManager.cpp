/*
 * Holds the baked road network as flat arrays and answers the questions that traffic, lights and
 * navigation ask of it. AdoptRoutes is where a network comes in: it stores points, routes and
 * curves, then derives the position grid, route targets, lengths and search graph from them in a
 * fixed order. Points, routes and curves refer to each other by index, with -1 for none, so
 * indices and references hold only until the next adoption. On top of this run the light cycle and
 * the path search, both as routines, and the choice of the next point for AI cars. Car spawning is
 * passed on to one of two traffic modules, depending on `isRouteMap`.
 */
#include "roads/OrvRoadManager.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Waits.h"
#include "roads/BakeLookups.h"
#include "roads/RouteMapTraffic.h"
#include "roads/VehicleAIControlHigh.h"
#include "roads/detail/GameHooks.h"
#include "roads/detail/NavigationQueries.h"
#include "roads/detail/NetworkTransfer.h"
#include "roads/detail/OpenList.h"
#include "roads/detail/PathSearch.h"
#include "roads/detail/PointGrid.h"
#include "roads/detail/RoadBake.h"
#include "roads/detail/RoadManagerTraffic.h"
#include "roads/detail/RoadMath.h"
#include "roads/detail/RouteGraph.h"
#include "roads/detail/TrafficLanes.h"

namespace {
/// Yellow lasts this long in the city cycle, seconds.
/// Iterations of a path search run to completion.
constexpr int kCalculateIterations = 10000;
/// The map draws the route line this high above the city, metres.
constexpr float kNavigationLineHeight = 220.0f;
// GetRoute's budget per frame. The routine pauses once the count exceeds it, thus after 101 steps:
// a search of 250 steps pauses twice and spans three frames.
constexpr int kRouteIterationsPerFrame = 100;
// A lower bound rather than a fixed cap, since SearchIterations raises it for large networks.
constexpr int kRouteIterationLimit = 10000;
/// Positions closer than this are looked at when matching route targets, metres.
constexpr float kSamePositionReach = 2e-5f;

/// Clears the flag when the search routine ends, however it ends.
struct CalculatingFlag {
    bool& flag;
    explicit CalculatingFlag(bool& f) : flag(f) { flag = true; }
    ~CalculatingFlag() { flag = false; }
};
}  // namespace

// --- OrvRoadCrossing ------------------------------------------------------------

float OrvRoadManager::OrvRoadCrossing::Size() const {
    // The diagonal of the rectangle, in metres.
    return glm::length(mMax - mMin);
}

// The rectangle is horizontal: its `y` holds world z, and height is ignored. The comparisons are
// strict, so a position exactly on the border is outside.
bool OrvRoadManager::OrvRoadCrossing::Contains(const glm::vec3& pos) const {
    return pos.x > mMin.x && pos.x < mMax.x && pos.z > mMin.y && pos.z < mMax.y;
}

// The first point sets both corners, so their initial values never count. From then on min <= max
// holds on both axes, and one point can pass only one of the two bounds, which is why `else if` is
// enough.
void OrvRoadManager::OrvRoadCrossing::AddPoint(const NavigationPoint& navPoint) {
    const glm::vec2 p(navPoint.position.x, navPoint.position.z);
    if (!hasPoints_) {
        mMin = p;
        mMax = p;
        hasPoints_ = true;
    }
    if (p.x < mMin.x) {
        mMin.x = p.x;
    } else if (p.x > mMax.x) {
        mMax.x = p.x;
    }
    if (p.y < mMin.y) {
        mMin.y = p.y;
    } else if (p.y > mMax.y) {
        mMax.y = p.y;
    }
}

// Each side moves outwards, so a 20 m wide crossing expanded by 5 becomes 30 m wide. Calls add up;
// expand once, after the last AddPoint.
void OrvRoadManager::OrvRoadCrossing::Expand(float expansion) {
    mMin -= glm::vec2(expansion);
    mMax += glm::vec2(expansion);
}

// Infinity makes a crossing without a node lose every comparison for the nearest.
float OrvRoadManager::OrvRoadCrossing::DistanceFromPoint(const NavigationPoint& navPoint) const {
    if (!centralNode) return std::numeric_limits<float>::infinity();
    return RoadMath::Distance(navPoint.position, centralNode->Position());
}

// Doesn't look for duplicates; LogVehicleToCrossing checks before it calls this.
void OrvRoadManager::OrvRoadCrossing::AddVehicle(VehicleAIControlHigh& veh) {
    mVehicles.emplace_back(&veh);
}

// A vehicle that is not registered is ignored, and only its first entry is erased.
void OrvRoadManager::OrvRoadCrossing::RemoveVehicle(VehicleAIControlHigh& veh) {
    auto found = std::find(mVehicles.begin(), mVehicles.end(), &veh);
    if (found != mVehicles.end()) mVehicles.erase(found);
}

// --- life -------------------------------------------------------------------------

OrvRoadManager::OrvRoadManager()
    : pointGrid_(std::make_unique<RoadDetail::PointGrid>()),
      routeGraph_(std::make_unique<RoadDetail::RouteGraph>()),
      availableNodes_(std::make_unique<RoadDetail::OpenList>()),
      routeMapLanes_(std::make_unique<TrafficDetail::RouteMapLanes>()) {}

OrvRoadManager::~OrvRoadManager() = default;

void OrvRoadManager::Awake() {
    playerCameraTransform = RoadDetail::MainCameraTransform();
    // The list is rebuilt from scratch each time, so it does no harm that AdoptRoutes builds it as
    // well.
    if (isRouteMap) BuildRouteToPointList();
}

void OrvRoadManager::Start() {
    if (lightsActive) StartRoutine("ChangeLights", ChangeLights());
    // GetClosestNode searches this list, so nodes added below the manager later are not found by
    // it.
    navNodes.clear();
    for (OrvNode* node : gameObject()->GetComponentsInChildren<OrvNode>())
        navNodes.emplace_back(node);
}

// --- the network ------------------------------------------------------------------

const OrvRoadManager::NavigationPoint& OrvRoadManager::Point(int index) const {
    CITYBUS_ASSERT(index >= 0 && index < PointCount(),
                   "point index out of range; test for -1 first");
    return points_[static_cast<std::size_t>(index)];
}

// A point's routes lie next to each other in `routes_`: with `firstRoute` 12 and `routeCount` 3
// they are routes 12, 13 and 14. The span views the array itself and ends with the next
// AdoptRoutes.
std::span<const OrvRoadManager::NavigationRoute> OrvRoadManager::Next(int point) const {
    const NavigationPoint& p = Point(point);
    return std::span<const NavigationRoute>(routes_).subspan(
        static_cast<std::size_t>(p.firstRoute), static_cast<std::size_t>(p.routeCount));
}

const OrvRoadManager::NavigationRoute& OrvRoadManager::Route(int route) const {
    CITYBUS_ASSERT(route >= 0 && route < RouteCount(), "route index out of range");
    return routes_[static_cast<std::size_t>(route)];
}

// Works by pointer distance, so `route` must be a reference into `routes_`, as Next and Route
// return it; a copy has no valid index.
int OrvRoadManager::RouteIndex(const NavigationRoute& route) const {
    return static_cast<int>(&route - routes_.data());
}

// Needs a route with a curve; callers test `bezier` for -1 first.
const OrvRoadManager::RouteCurve& OrvRoadManager::Curve(const NavigationRoute& route) const {
    return curves_[static_cast<std::size_t>(route.bezier)];
}

glm::vec3 OrvRoadManager::CurveSamples::operator[](std::size_t i) const {
    // Kept samples are read from memory, the others are computed anew at each access. With a
    // sample count of 4, index 0 gives t = 0.25 and index 3 gives t = 1, the end point.
    if (kept_) return kept_[i];
    // As OrvBezier::UpdatePoints made them: t = (i + 1) / n.
    const float t = static_cast<float>(i + 1) / static_cast<float>(curve_->sampleCount);
    return OrvBezier::GetCubicCurvePoint(curve_->startPoint, curve_->ctrlPoint1, curve_->ctrlPoint2,
                                         curve_->endPoint, t);
}

// A route without a curve gives an empty view. A negative `firstSample` marks a curve whose
// samples follow from its control points, and the null pointer tells the view to compute them. The
// view refers to `curves_` and `keptSamples_` and must not outlive them.
OrvRoadManager::CurveSamples OrvRoadManager::Samples(const NavigationRoute& route) const {
    if (route.bezier < 0) return {};
    const RouteCurve& curve = Curve(route);
    return CurveSamples(&curve,
                        curve.firstSample < 0 ? nullptr : keptSamples_.data() + curve.firstSample);
}

// The samples are copied out, so the result stays valid after the network is replaced.
OrvBezier OrvRoadManager::MakeBezier(const NavigationRoute& route) const {
    OrvBezier bezier;
    if (route.bezier < 0) return bezier;
    const RouteCurve& curve = Curve(route);
    bezier.startPoint = curve.startPoint;
    bezier.endPoint = curve.endPoint;
    bezier.ctrlPoint1 = curve.ctrlPoint1;
    bezier.ctrlPoint2 = curve.ctrlPoint2;
    const CurveSamples samples = Samples(route);
    bezier.points.assign(samples.begin(), samples.end());
    return bezier;
}

// Several points may share a position, and the lowest index wins. The visit therefore goes on
// through everything within reach instead of stopping at the first match, and SamePosition makes
// the final decision.
int OrvRoadManager::FindPoint(const glm::vec3& position) const {
    int first = -1;
    pointGrid_->VisitNearest(position, [&](int index, float distance) {
        if (distance > kSamePositionReach) return false;
        if (RoadMath::SamePosition(points_[static_cast<std::size_t>(index)].position, position) &&
            (first < 0 || index < first))
            first = index;
        return true;
    });
    return first;
}

// The list is filled for route maps only, so elsewhere the answer is -1. On a route map, -1 also
// stands for routes that BuildRouteToPointList passed over.
int OrvRoadManager::RouteToPoint(int route) const {
    if (route < 0 || route >= static_cast<int>(routeToPointList_.size())) return -1;
    return routeToPointList_[static_cast<std::size_t>(route)];
}

// Changes the stored colours without raising OnChangeLights, so light heads don't hear of it. The
// running cycle continues from the new colours if the point has lights.
void OrvRoadManager::SetLightColor(int point, RoadLightColor color, RoadLightColor next) {
    CITYBUS_ASSERT(point >= 0 && point < PointCount(), "point index out of range");
    points_[static_cast<std::size_t>(point)].lightColor = color;
    points_[static_cast<std::size_t>(point)].nextLightColor = next;
}

// The order matters. Samples are settled before MeasureRoutes walks them, the grid is built before
// ResolveRouteTargets searches it, and the graph and the route map's list come last because they
// are built from the finished routes.
void OrvRoadManager::AdoptRoutes(std::vector<NavigationPoint> points,
                                 std::vector<NavigationRoute> routes,
                                 std::vector<RouteCurve> curves, std::vector<glm::vec3> samples) {
    points_ = std::move(points);
    routes_ = std::move(routes);
    curves_ = std::move(curves);
    KeepUnderivedSamples(samples);
    std::vector<glm::vec3> positions;
    positions.reserve(points_.size());
    for (const NavigationPoint& point : points_)
        positions.push_back(point.position);
    pointGrid_->Build(positions);
    ResolveRouteTargets();
    MeasureRoutes();
    routeGraph_->Build(points_, routes_, routeLengths_);
    routeToPointList_.clear();
    if (isRouteMap) BuildRouteToPointList();
}

// Points at the same position are told apart by index: if points 7 and 12 both lie at `to`,
// `toPoint` is 7 and `toPointLast` is 12. With a single match both are equal, and without one both
// stay -1. GetNextCrossingPoint follows the first, GetNextStreetPoint the last.
void OrvRoadManager::ResolveRouteTargets() {
    for (NavigationRoute& route : routes_) {
        route.toPoint = -1;
        route.toPointLast = -1;
        pointGrid_->VisitNearest(route.to, [&](int index, float distance) {
            if (distance > kSamePositionReach) return false;
            // A point can be within reach without counting as the same position, so the visit
            // skips it and goes on.
            if (!RoadMath::SamePosition(points_[static_cast<std::size_t>(index)].position,
                                        route.to))
                return true;
            if (route.toPoint < 0 || index < route.toPoint) route.toPoint = index;
            route.toPointLast = std::max(route.toPointLast, index);
            return true;
        });
    }
}

// Saves memory by dropping samples that can be recomputed. Each curve is resampled from its
// control points and compared with the samples supplied; a 50.7 m curve that matches needs none of
// its 50 stored vectors. Curves that differ keep their own samples.
void OrvRoadManager::KeepUnderivedSamples(const std::vector<glm::vec3>& samples) {
    keptSamples_.clear();
    for (RouteCurve& curve : curves_) {
        // A range outside the list keeps what of it there is.
        const std::size_t first =
            std::min(static_cast<std::size_t>(std::max(curve.firstSample, 0)), samples.size());
        // With 100 samples in the list, a curve that starts at 90 and claims 20 gets 10.
        const std::size_t count = std::min(static_cast<std::size_t>(std::max(curve.sampleCount, 0)),
                                           samples.size() - first);
        OrvBezier derived;
        derived.startPoint = curve.startPoint;
        derived.endPoint = curve.endPoint;
        derived.ctrlPoint1 = curve.ctrlPoint1;
        derived.ctrlPoint2 = curve.ctrlPoint2;
        derived.UpdatePoints();
        const auto from = samples.begin() + static_cast<std::ptrdiff_t>(first);
        const auto to = from + static_cast<std::ptrdiff_t>(count);
        // The size is tested first because std::equal would otherwise read past the end of
        // `derived.points`. The comparison is exact, so recomputed samples equal the supplied ones
        // to the last bit.
        if (derived.points.size() == count && std::equal(from, to, derived.points.begin())) {
            // `sampleCount` is still needed: CurveSamples divides by it to find t.
            curve.firstSample = -1;
            continue;
        }
        // The index now refers to the compacted list, so it is taken before the insertion and
        // after the old range has been read.
        curve.firstSample = static_cast<int>(keptSamples_.size());
        curve.sampleCount = static_cast<int>(count);
        keptSamples_.insert(keptSamples_.end(), from, to);
    }
    keptSamples_.shrink_to_fit();
}

// Lengths are stored under the route's index. A route without a curve counts as the straight
// distance from its point to `to`.
void OrvRoadManager::MeasureRoutes() {
    routeLengths_.assign(routes_.size(), 0.0f);
    for (const NavigationPoint& point : points_) {
        for (int r = point.firstRoute; r < point.firstRoute + point.routeCount; ++r) {
            const NavigationRoute& route = routes_[static_cast<std::size_t>(r)];
            float length = 0.0f;
            if (route.bezier < 0) {
                length = glm::distance(point.position, route.to);
            } else {
                // The samples leave out the start of the curve, so the sum begins there; otherwise
                // the stretch up to the first sample would be missing.
                glm::vec3 previous = Curve(route).startPoint;
                for (const glm::vec3& sample : Samples(route)) {
                    length += glm::distance(previous, sample);
                    previous = sample;
                }
            }
            routeLengths_[static_cast<std::size_t>(r)] = length;
        }
    }
}

// Gives each point one way onwards, its first route that is not a lane change. With routes 5 (lane
// change), 6 and 7, only entry 6 gets a target while 5 and 7 stay -1. It reads `toPoint`, so
// ResolveRouteTargets has to run first.
void OrvRoadManager::BuildRouteToPointList() {
    routeToPointList_.assign(routes_.size(), -1);
    for (const NavigationPoint& point : points_) {
        for (int r = point.firstRoute; r < point.firstRoute + point.routeCount; ++r) {
            const NavigationRoute& route = routes_[static_cast<std::size_t>(r)];
            if (route.navigationType == NavigationType::LINECHANGE) continue;
            routeToPointList_[static_cast<std::size_t>(r)] = route.toPoint;
            break;
        }
    }
}

// Nodes and crossings are matched with the scene objects below this manager, which must exist by
// then.
void OrvRoadManager::SetNetwork(BakedNetwork network) {
    AdoptRoutes(std::move(network.points), std::move(network.routes), std::move(network.curves),
                std::move(network.samples));
    RoadDetail::GiveExitsToNodes(*gameObject(), network.nodes);
    crossings = RoadDetail::ResolveCrossings(*gameObject(), network.crossings);
}

// The reverse of SetNetwork. Computed samples are written out in full, so each captured curve has
// a real range in `samples` and the result doesn't depend on this manager.
OrvRoadManager::BakedNetwork OrvRoadManager::CaptureNetwork() const {
    BakedNetwork network{points_, routes_, curves_, {}, {}, {}};
    for (RouteCurve& curve : network.curves) {
        // Made from the curve's old `firstSample`, which is overwritten only after the samples
        // have been copied.
        const CurveSamples samples(
            &curve, curve.firstSample < 0 ? nullptr : keptSamples_.data() + curve.firstSample);
        const int first = static_cast<int>(network.samples.size());
        network.samples.insert(network.samples.end(), samples.begin(), samples.end());
        curve.firstSample = first;
    }
    RoadDetail::CaptureNodesAndCrossings(*this, network);
    return network;
}

// --- baking -------------------------------------------------------------------------

void OrvRoadManager::Bake() {
    std::unique_ptr<BakeLookups> lookups = BakeLookups::CreateIndexed();
    Bake(*lookups);
}

void OrvRoadManager::Bake(BakeLookups& lookups) {
    RoadDetail::RoadBake(*this, lookups).Run();
}

// Builds one rectangle per node with more than two neighbours, around the crossing points nearest
// to that node. It reads `points_`, so the points must be in place before it runs.
void OrvRoadManager::InitializeCrossings() {
    crossings.clear();
    std::vector<glm::vec3> centres;
    for (OrvNode* node : gameObject()->GetComponentsInChildren<OrvNode>()) {
        if (node->connectedNodes.size() <= 2) continue;
        OrvRoadCrossing crossing;
        crossing.centralNode = node;
        crossings.push_back(std::move(crossing));
        // `centres` grows in step with `crossings`, so an index found in the grid is also the
        // crossing's index.
        centres.push_back(node->Position());
    }
    RoadDetail::PointGrid centreGrid;
    centreGrid.Build(centres);
    bool unassigned = false;
    for (const NavigationPoint& point : points_) {
        if (!point.isCrossing) continue;
        int nearest = -1;
        // Returning false ends the visit at the first point offered, the nearest one. `nearest`
        // stays -1 only if there are no centres at all.
        centreGrid.VisitNearest(point.position, [&](int index, float) {
            nearest = index;
            return false;
        });
        if (nearest < 0) {
            unassigned = true;
            continue;
        }
        crossings[static_cast<std::size_t>(nearest)].AddPoint(point);
    }
    // The flag reduces the report to one warning, however many points are affected.
    if (unassigned) {
        Debug::LogWarning("road network has crossing points but no node with three neighbours");
    }
    // Expansion waits until all points are assigned, so that the margin is added to the final
    // bounds.
    for (OrvRoadCrossing& crossing : crossings)
        crossing.Expand(crossingExpansion);
}

// --- lights -----------------------------------------------------------------------------

float OrvRoadManager::YellowSecondsLeft() const {
    // The clamp gives 0 once yellow is over, however long ago it began.
    return std::clamp(kYellowSeconds - (Time::GameTime() - yellowSince_), 0.0f, kYellowSeconds);
}

// One pass swaps the two axes. A green point becomes YELLOW with RED to follow, and any other lit
// point is set to RED with GREEN to follow; the second half then applies what was noted. Green
// thus lasts `lightsChangeTime`, red that plus one yellow phase, and a full cycle takes two
// passes.
Routine OrvRoadManager::ChangeLights() {
    co_await WaitForSeconds(lightsChangeTime);
    while (true) {
        // Listeners are told before the points change, so one that reads a point's colour during
        // the call still sees the old one.
        OnChangeLights.Invoke(true);
        yellowSince_ = Time::GameTime();
        for (NavigationPoint& point : points_) {
            if (!point.hasLights) continue;
            const bool green = point.lightColor == RoadLightColor::GREEN;
            point.lightColor = green ? RoadLightColor::YELLOW : RoadLightColor::RED;
            point.nextLightColor = green ? RoadLightColor::RED : RoadLightColor::GREEN;
        }
        co_await WaitForSeconds(kYellowSeconds);
        OnChangeLights.Invoke(false);
        // Dates the start of yellow so far back that YellowSecondsLeft gives 0 at any game time
        // from 0 on.
        yellowSince_ = -kYellowSeconds;
        for (NavigationPoint& point : points_) {
            if (point.hasLights) point.lightColor = point.nextLightColor;
        }
        co_await WaitForSeconds(lightsChangeTime);
    }
}

// --- path search ------------------------------------------------------------------------

bool OrvRoadManager::ValidPoint(int point) const {
    return point >= 0 && point < PointCount();
}

// Lets the budget grow with the network: a limit of 10000 stays as it is for 3000 points and
// becomes 12001 for 12000 points.
int OrvRoadManager::SearchIterations(int limit) const {
    return std::max(limit, PointCount() + 1);
}

// Runs the whole search within the call. Invalid indices, a target that can't be reached and a
// used-up budget all give nullopt, and only the log tells them apart.
std::optional<std::vector<int>> OrvRoadManager::Calculate(int from, int to) {
    if (!ValidPoint(from) || !ValidPoint(to)) {
        Debug::LogWarning("Calculate needs a start and a target point");
        return std::nullopt;
    }
    RoadDetail::PathSearch search(*routeGraph_, *availableNodes_);
    search.Start(from, to);
    const int iterations = SearchIterations(kCalculateIterations);
    for (int iteration = 0; iteration < iterations; ++iteration) {
        switch (search.Step()) {
            case RoadDetail::PathSearch::Status::Found:
                Debug::Log("Path found.");
                return search.Path();
            case RoadDetail::PathSearch::Status::Failed:
                Debug::Log("No nodes. Iteration: " + std::to_string(iteration) + " " +
                           RoadMath::FormatPosition(Point(from).position));
                return std::nullopt;
            case RoadDetail::PathSearch::Status::Searching:
                break;
        }
    }
    Debug::Log("Exceeded.");
    return std::nullopt;
}

// The same search as Calculate, spread over frames. Listeners get a null line for invalid indices
// and the finished line on success; a failed search or one over the limit ends without an event.
Routine OrvRoadManager::getShortestPath(int from, int to, int allowedLoopIterationCountByFrame,
                                        int loopIterationLimit) {
    CalculatingFlag calculating(isCalculating_);
    if (!ValidPoint(from) || !ValidPoint(to)) {
        OnNavigationUpdate.Invoke(nullptr);
        co_return;
    }
    RoadDetail::PathSearch search(*routeGraph_, *availableNodes_);
    search.Start(from, to);
    int total = 0;
    int thisFrame = 0;
    while (true) {
        const RoadDetail::PathSearch::Status status = search.Step();
        if (status == RoadDetail::PathSearch::Status::Failed) co_return;
        if (status == RoadDetail::PathSearch::Status::Found) {
            std::vector<glm::vec3> line;
            for (int point : search.Path()) {
                line.push_back(Point(point).position);
                // Only x and z come from the road; the fixed height makes the line flat.
                line.back().y = kNavigationLineHeight;
            }
            // The line is local to the routine, so a listener that wants to keep it must copy it
            // during the call.
            OnNavigationUpdate.Invoke(&line);
            co_return;
        }
        ++total;
        ++thisFrame;
        if (total > loopIterationLimit) co_return;
        if (thisFrame > allowedLoopIterationCountByFrame) {
            thisFrame = 0;
            co_await EndOfFrame();
        }
    }
}

RoutineHandle OrvRoadManager::GetRoute(int from, int to) {
    return StartRoutine("getShortestPath", getShortestPath(from, to, kRouteIterationsPerFrame,
                                                           SearchIterations(kRouteIterationLimit)));
}

// --- queries ------------------------------------------------------------------------------

std::vector<int> OrvRoadManager::GetNearestPoints(const glm::vec3& point, int limit) const {
    return RoadDetail::NearestPoints(*pointGrid_, point, limit);
}

std::vector<int> OrvRoadManager::GetNearestPoint(const glm::vec3& point, int limit,
                                                 bool requireAiEnabled,
                                                 std::span<const int> notPoints) const {
    return RoadDetail::NearestPointsFiltered(*pointGrid_, *this, point, limit, requireAiEnabled,
                                             notPoints);
}

int OrvRoadManager::GetNearestPointByWeight(const glm::vec3& position, const glm::vec3& direction,
                                            float acceptedForwardAngle,
                                            float acceptedRoadDirectionAngle, int limit,
                                            std::span<const int> notPoints,
                                            std::span<const int> suggestedRoad,
                                            float suggestedRoadDistanceTolerantion) const {
    (void)acceptedForwardAngle;
    return RoadDetail::NearestPointByWeight(*pointGrid_, *this, position, direction,
                                            acceptedRoadDirectionAngle, limit, notPoints,
                                            suggestedRoad, suggestedRoadDistanceTolerantion);
}

int OrvRoadManager::GetNearestPoint(const Transform& aiTransform,
                                    std::span<const int> notPoints) const {
    return RoadDetail::NearestPointForCar(*pointGrid_, *this, aiTransform, notPoints);
}

// Picks among the routes open to AI and returns -1 if there are none. The answer is `toPointLast`,
// which may itself be -1 when no point lies at the route's end.
int OrvRoadManager::GetNextStreetPoint(int cp) {
    if (!ValidPoint(cp)) return -1;
    const NavigationPoint& point = Point(cp);
    // `list_` is a member used as scratch space, so its storage is reused from call to call. It
    // holds route indices and is left empty afterwards.
    list_.clear();
    for (int r = point.firstRoute; r < point.firstRoute + point.routeCount; ++r) {
        if (routes_[static_cast<std::size_t>(r)].isAIEnabled) list_.push_back(r);
    }
    if (list_.empty()) return -1;
    int chosen;
    if (!point.hasOtherLine) {
        // The upper bound of the integer Range is exclusive, so each index of the list can be
        // drawn and none lies beyond it.
        chosen = list_[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list_.size())))];
    } else {
        // On multi-lane streets the first route keeps to the inner lane:
        // one car in ten takes it, the others drift to the outer lane.
        chosen = Random::Range(0, 100) < 10 ? list_.front() : list_.back();
    }
    list_.clear();
    return routes_[static_cast<std::size_t>(chosen)].toPointLast;
}

// Works like GetNextStreetPoint but follows `toPoint`, the lowest index at the target position,
// and gives each route the same chance whether or not there is another lane.
int OrvRoadManager::GetNextCrossingPoint(int cp, const Transform* t) {
    (void)t;
    if (!ValidPoint(cp)) return -1;
    const NavigationPoint& point = Point(cp);
    list_.clear();
    for (int r = point.firstRoute; r < point.firstRoute + point.routeCount; ++r) {
        if (routes_[static_cast<std::size_t>(r)].isAIEnabled) list_.push_back(r);
    }
    int result = -1;
    if (list_.size() == 1) {
        result = routes_[static_cast<std::size_t>(list_.front())].toPoint;
    } else if (!list_.empty()) {
        const int chosen =
            list_[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list_.size())))];
        result = routes_[static_cast<std::size_t>(chosen)].toPoint;
        // If the drawn route leads to no point, the last candidate is tried once; the result can
        // still be -1.
        if (result < 0) result = routes_[static_cast<std::size_t>(list_.back())].toPoint;
    }
    list_.clear();
    return result;
}

// No chance is involved: the first route open to AI that is not a lane change decides. Its target
// comes from the list built for route maps, so on other networks the answer is -1.
int OrvRoadManager::GetNextHighwayPoint(int cp) const {
    if (!ValidPoint(cp)) return -1;
    const NavigationPoint& point = Point(cp);
    for (int r = point.firstRoute; r < point.firstRoute + point.routeCount; ++r) {
        const NavigationRoute& route = routes_[static_cast<std::size_t>(r)];
        if (route.isAIEnabled && route.navigationType != NavigationType::LINECHANGE) {
            return RouteToPoint(r);
        }
    }
    return -1;
}

TrafficDetail::RouteMapLanes& OrvRoadManager::RouteMapCarLanes() {
    // Prepared at every request, so callers should come through here rather than hold on to the
    // lanes; the manager owns them.
    routeMapLanes_->Prepare(*this);
    return *routeMapLanes_;
}

// Returns the nearest IN point that is closed to AI. Returning true passes over a point and moves
// on to the next, false ends the visit with the match.
int OrvRoadManager::GetPoint(const glm::vec3& point) const {
    int found = -1;
    pointGrid_->VisitNearest(point, [&](int index, float) {
        const NavigationPoint& p = points_[static_cast<std::size_t>(index)];
        if (p.navigationType != NodeType::IN || p.isAIEnabled) return true;
        found = index;
        return false;
    });
    return found;
}

// Measures to the segments, not just to the corners: for a route from (0,0,0) to (10,0,0) and a
// position at (5,0,3) the result is 3, though both ends are almost 6 m away. Test for -1 (null or
// empty route) before comparing, as it is smaller than any real distance.
float OrvRoadManager::GetDistanceToRoute(const std::vector<glm::vec3>* route,
                                         const glm::vec3& pos) {
    if (!route || route->empty()) return -1.0f;
    float best = RoadMath::Distance(pos, route->front());
    for (std::size_t i = 1; i < route->size(); ++i) {
        best = std::min(best, RoadMath::DistanceToSegment(pos, (*route)[i - 1], (*route)[i]));
    }
    return best;
}

OrvNode* OrvRoadManager::GetClosestNode(const glm::vec3& position) const {
    OrvNode* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const ObjectPtr<OrvNode>& node : navNodes) {
        // The references don't keep nodes alive, so empty ones are skipped. The strict comparison
        // below lets the first of equally near nodes win.
        if (!node) continue;
        const float d = RoadMath::Distance(node->Position(), position);
        if (d < best) {
            best = d;
            closest = node.Get();
        }
    }
    return closest;
}

// The vehicle decides whether there is a position at all; without one the result is the origin.
// The position itself comes from the cached transform, normally the camera found in Awake, and the
// vehicle's own transform steps in only when that is empty.
glm::vec3 OrvRoadManager::GetPlayerPosition() {
    Vehicle* vehicle = RoadDetail::CurrentVehicle();
    if (!vehicle) return glm::vec3(0.0f);
    if (!playerCameraTransform) playerCameraTransform = &RoadDetail::VehicleTransform(*vehicle);
    if (!playerCameraTransform) playerCameraTransform = RoadDetail::MainCameraTransform();
    return playerCameraTransform ? playerCameraTransform->Position() : glm::vec3(0.0f);
}

// Expanded rectangles may overlap, and then the first in list order takes the vehicle. Repeated
// calls register it once per crossing. Leaving is not handled here: the caller uses RemoveVehicle
// on the crossing it was given. The pointer goes into `crossings` and is invalid once that list is
// rebuilt.
OrvRoadManager::OrvRoadCrossing* OrvRoadManager::LogVehicleToCrossing(VehicleAIControlHigh& veh) {
    const glm::vec3 position = veh.transform().Position();
    for (OrvRoadCrossing& crossing : crossings) {
        if (!crossing.centralNode || !crossing.Contains(position)) continue;
        if (std::find(crossing.mVehicles.begin(), crossing.mVehicles.end(), &veh) ==
            crossing.mVehicles.end()) {
            crossing.AddVehicle(veh);
        }
        return &crossing;
    }
    return nullptr;
}

// --- traffic ------------------------------------------------------------------------------

void OrvRoadManager::GenerateCarsOnRoad() {
    if (isRouteMap) {
        RouteMapTraffic::GenerateCarsOnRoad(*this, true);
    } else {
        TrafficDetail::GenerateCarsOnRoad(*this);
    }
}

// Both branches take the same position and forward vector, so callers needn't know which kind of
// map they are on.
GameObject* OrvRoadManager::SpawnCar(const CarPlace& place) {
    if (isRouteMap) return RouteMapTraffic::SpawnCar(*this, place.position, place.forward);
    return TrafficDetail::SpawnCar(*this, place.position, place.forward);
}

void OrvRoadManager::ResetCars() {
    StartRoutine("ResetCarsCoroutine", ResetCarsCoroutine());
}

// Not a coroutine itself: it hands back the routine of the matching traffic module, so
// `isRouteMap` is read once, when the reset is started.
Routine OrvRoadManager::ResetCarsCoroutine() {
    if (isRouteMap) return RouteMapTraffic::ResetCarsCoroutine(*this);
    return TrafficDetail::ResetCarsCoroutine(*this);
}
