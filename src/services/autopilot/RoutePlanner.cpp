/*
 * Builds a drivable path from the bus to a stop bay out of the road manager's lane routes.
 * PlanToBay locates both ends with Locate, joins them with LanePath, rounds the result with
 * Smoothed and finishes with AddBayApproach; a bus already lined up with the bay skips all of
 * that. PlanAlongLine runs the same steps, but sets routeLine_ for the duration of the call, which
 * makes RoutesBetween follow that line instead of searching. Routes are handled by index, and
 * routeFrom_, filled once in the constructor, gives the point each one leaves from.
 */
#include "services/autopilot/RoutePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "roads/OrvRoadManager.h"

namespace {

constexpr float kPi = 3.14159265f;
/// Spacing of the vertices of the S-curve into a bay, metres.
constexpr float kCurveStepMetres = 0.5f;
/// Spacing of the straight vertices along the kerb, metres.
constexpr float kKerbStepMetres = 1.0f;
/// A bus this close to the kerb line of its bay (across) drives straight in.
constexpr float kOnKerbLineMetres = 1.5f;
/// Rounding room around the box of a curve's control points, metres.
constexpr float kCurveBoxSlackMetres = 0.01f;

// Planning is done in the x/z plane; height is dropped, so the y of a glm::vec2 here is the
// world's z.
glm::vec2 Ground(const glm::vec3& v) {
    return {v.x, v.z};
}

// Cubic curve from a (t = 0) to d (t = 1). It leaves a towards b and arrives at d from c, which is
// how callers set the directions at both ends.
glm::vec2 Bezier(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& d,
                 float t) {
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * u * u * t * b + 3.0f * u * t * t * c + t * t * t * d;
}

}  // namespace

// Cheap test that lets Locate skip sampling far routes. It may say yes to a curve that stays
// further away, but not no to one that comes within reach.
bool RoutePlanner::CurveMayComeWithin(int r, const glm::vec2& position, float metres) const {
    const OrvRoadManager::NavigationRoute& route = roads_.Route(r);
    // Without a curve there are no control points to judge by, so the route has to be measured.
    if (route.bezier < 0) return true;
    // A Bézier curve lies within the box of its control points.
    const OrvRoadManager::RouteCurve& curve = roads_.Curve(route);
    const glm::vec2 low = glm::min(glm::min(Ground(curve.startPoint), Ground(curve.endPoint)),
                                   glm::min(Ground(curve.ctrlPoint1), Ground(curve.ctrlPoint2)));
    const glm::vec2 high = glm::max(glm::max(Ground(curve.startPoint), Ground(curve.endPoint)),
                                    glm::max(Ground(curve.ctrlPoint1), Ground(curve.ctrlPoint2)));
    // Per axis, how far the position lies outside the box, zero when within it. 3 m beyond it in x
    // and 4 m in z gives a distance of 5 m.
    const glm::vec2 outside = glm::max(glm::max(low - position, position - high), glm::vec2(0.0f));
    return glm::length(outside) <= metres + kCurveBoxSlackMetres;
}

RoutePlanner::RoutePlanner(OrvRoadManager& roads) : roads_(roads) {
    // Routes that no point lists keep -1, which the users of this table have to expect.
    routeFrom_.assign(static_cast<std::size_t>(roads.RouteCount()), -1);
    for (int p = 0; p < roads.PointCount(); ++p) {
        const OrvRoadManager::NavigationPoint& point = roads.Point(p);
        for (int k = 0; k < point.routeCount; ++k)
            routeFrom_[static_cast<std::size_t>(point.firstRoute + k)] = p;
    }
}

// Measures each route by its nearest segment that heads the right way, so a route appears at most
// once in the result. The result is empty when nothing lies within mostMetres.
std::vector<RoutePlanner::OnRoute> RoutePlanner::Locate(const glm::vec2& position,
                                                        const glm::vec2& forward,
                                                        float mostMetres) const {
    const float minDot = std::cos(kHeadingToleranceDegrees * kPi / 180.0f);
    std::vector<std::pair<float, OnRoute>> nearest;
    for (int r = 0; r < roads_.RouteCount(); ++r) {
        if (!CurveMayComeWithin(r, position, mostMetres)) continue;
        const OrvRoadManager::CurveSamples samples = roads_.Samples(roads_.Route(r));
        float best = std::numeric_limits<float>::max();
        OnRoute at;
        for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
            const glm::vec2 a = Ground(samples[i]);
            const glm::vec2 ab = Ground(samples[i + 1]) - a;
            const float lengthSq = glm::dot(ab, ab);
            // Repeated samples have no direction and would divide by zero below.
            if (lengthSq <= 0.0f) continue;
            // Compares the cosine of the angle without normalising: dot(ab, forward) against cos
            // 50° (about 0.64) times both lengths. Oncoming lanes give a negative dot and drop out
            // here.
            if (glm::dot(ab, forward) < minDot * std::sqrt(lengthSq) * glm::length(forward))
                continue;
            // The foot of the perpendicular as a fraction of the segment, clamped so that places
            // beyond an end are measured to that end.
            const float t = std::clamp(glm::dot(position - a, ab) / lengthSq, 0.0f, 1.0f);
            const float d = glm::length(position - (a + ab * t));
            if (d < best) {
                best = d;
                at = OnRoute{r, static_cast<int>(i), t};
            }
        }
        if (at.route >= 0 && best <= mostMetres) nearest.emplace_back(best, at);
    }
    std::stable_sort(nearest.begin(), nearest.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<OnRoute> found;
    for (const auto& [distance, at] : nearest) {
        // The list is sorted, so the first one too far ends it. With the nearest lane at 2 m,
        // lanes up to 5 m away are kept.
        if (distance > nearest.front().first + kLaneChoiceMetres) break;
        found.push_back(at);
    }
    return found;
}

int RoutePlanner::RouteLinking(int fromPoint, int toPoint) const {
    const OrvRoadManager::NavigationPoint& from = roads_.Point(fromPoint);
    const glm::vec3 target = roads_.Point(toPoint).position;
    for (int k = 0; k < from.routeCount; ++k) {
        const int r = from.firstRoute + k;
        const OrvRoadManager::NavigationRoute& route = roads_.Route(r);
        const glm::vec3 gap = route.to - target;
        // A route also counts when it ends at the same place as the point without naming it; the
        // squared gap of 1e-10 allows for 0.01 mm.
        if (route.toPoint == toPoint || glm::dot(gap, gap) < 1e-10f) return r;
    }
    return -1;
}

// Averaging over all samples tells a lane that follows the line from one that merely starts on it
// or crosses it.
float RoutePlanner::DistanceFromLine(int route) const {
    const std::vector<glm::vec3>& line = *routeLine_;
    const auto samples = roads_.Samples(roads_.Route(route));
    // The largest float is never below kOffLineMetres, so RoutesAlong cannot choose such a route.
    if (samples.size() == 0 || line.size() < 2) return std::numeric_limits<float>::max();
    float sum = 0.0f;
    for (const glm::vec3& sample : samples) {
        const glm::vec2 p = Ground(sample);
        float nearest = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const glm::vec2 a = Ground(line[i]);
            const glm::vec2 ab = Ground(line[i + 1]) - a;
            const float lengthSq = glm::dot(ab, ab);
            const float t =
                lengthSq > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
            nearest = std::min(nearest, glm::length(p - (a + ab * t)));
        }
        sum += nearest;
    }
    return sum / static_cast<float>(samples.size());
}

// Walks greedily from the end of the bus's route, at each point taking the untaken route nearest
// the line, until it reaches the point the bay's route leaves from. There is no backtracking: one
// wrong branch ends in an error. The list is empty when the two routes already meet.
std::optional<std::vector<int>> RoutePlanner::RoutesAlong(int fromRoute, int toRoute,
                                                          std::string& error) {
    int point = roads_.Route(fromRoute).toPoint;
    const int goal = routeFrom_[static_cast<std::size_t>(toRoute)];
    std::vector<int> routes;
    std::vector<bool> taken(static_cast<std::size_t>(roads_.RouteCount()), false);
    while (point >= 0 && point != goal) {
        if (static_cast<int>(routes.size()) >= kMostRoutesAlongLine) break;
        const OrvRoadManager::NavigationPoint& at = roads_.Point(point);
        int best = -1;
        // Starting at the limit makes it a strict bound: a lane averaging 12 m or more off the
        // line is not chosen, even if it is the only one.
        float bestDistance = kOffLineMetres;
        for (int k = 0; k < at.routeCount; ++k) {
            const int r = at.firstRoute + k;
            // Each route is taken once, so a line that passes a junction twice cannot trap the
            // walk in a loop.
            if (taken[static_cast<std::size_t>(r)]) continue;
            const float d = DistanceFromLine(r);
            if (d < bestDistance) {
                bestDistance = d;
                best = r;
            }
        }
        if (best < 0) break;
        taken[static_cast<std::size_t>(best)] = true;
        routes.push_back(best);
        point = roads_.Route(best).toPoint;
    }
    // Both may be -1 when neither route has a point; that is no arrival, hence the second test.
    if (point == goal && point >= 0) return routes;
    error = "the route line leads where no lane goes from point " + std::to_string(point);
    return std::nullopt;
}

std::optional<DrivePath> RoutePlanner::PlanAlongLine(const glm::vec2& position,
                                                     const glm::vec2& forward,
                                                     const std::vector<glm::vec3>& routeLine,
                                                     const Bay& bay, float settleMetres,
                                                     std::string& error) {
    routeLine_ = &routeLine;
    std::optional<DrivePath> path = PlanToBay(position, forward, bay, settleMetres, error);
    // The pointer refers to the caller's vector, so it must not outlive this call. Left set, it
    // would also keep later PlanToBay calls from using the path search.
    routeLine_ = nullptr;
    return path;
}

std::optional<std::vector<int>> RoutePlanner::RoutesBetween(int fromRoute, int toRoute,
                                                            std::string& error) {
    if (routeLine_) return RoutesAlong(fromRoute, toRoute, error);
    const int from = roads_.Route(fromRoute).toPoint;
    const int to = routeFrom_[static_cast<std::size_t>(toRoute)];
    if (from < 0 || to < 0) {
        error = "a route of the bus's way leads nowhere";
        return std::nullopt;
    }
    std::optional<std::vector<int>> points = roads_.Calculate(from, to);
    if (!points) {
        error = "the path search found no way from point " + std::to_string(from) + " to point " +
                std::to_string(to);
        return std::nullopt;
    }
    // Calculate's list runs from the destination back to the start, while RouteLinking needs each
    // pair in driving order.
    std::reverse(points->begin(), points->end());
    std::vector<int> routes;
    for (std::size_t i = 0; i + 1 < points->size(); ++i) {
        const int route = RouteLinking((*points)[i], (*points)[i + 1]);
        if (route < 0) {
            error = "no route links points " + std::to_string((*points)[i]) + " and " +
                    std::to_string((*points)[i + 1]);
            return std::nullopt;
        }
        routes.push_back(route);
    }
    return routes;
}

void RoutePlanner::AddSamples(DrivePath& path, int route, int fromSegment, float fromT,
                              int toSegment, float toT) const {
    const OrvRoadManager::CurveSamples samples = roads_.Samples(roads_.Route(route));
    // Also covers callers that pass size - 2 as the last segment, which is negative for such
    // routes.
    if (samples.size() < 2) return;
    auto at = [&](int segment, float t) {
        return glm::mix(Ground(samples[static_cast<std::size_t>(segment)]),
                        Ground(samples[static_cast<std::size_t>(segment) + 1]), t);
    };
    path.Add(at(fromSegment, fromT));
    for (int i = fromSegment + 1; i <= toSegment; ++i)
        path.Add(Ground(samples[static_cast<std::size_t>(i)]));
    path.Add(at(toSegment, toT));
}

// Resamples the lanes at 1 m and then averages repeatedly. The first and last points stay fixed,
// so the path still starts at the bus and ends beside the bay.
DrivePath RoutePlanner::Smoothed(const DrivePath& lanes) {
    // Even spacing first, so the averaging acts alike everywhere.
    std::vector<glm::vec2> points;
    for (float s = 0.0f; s < lanes.Length(); s += kKerbStepMetres)
        points.push_back(lanes.PointAt(s));
    // The loop stops short of the full length, so the exact end is added by itself.
    points.push_back(lanes.PointAt(lanes.Length()));
    // A full copy, because the passes skip both ends and the buffers are swapped: each buffer
    // needs the end points.
    std::vector<glm::vec2> next = points;
    for (int pass = 0; pass < kSmoothingPasses; ++pass) {
        // Reads only the previous pass's points. A right-angled corner at (0, 0) between (0, 1)
        // and (1, 0) moves to (0.25, 0.25) in one pass.
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            next[i] = 0.5f * points[i] + 0.25f * (points[i - 1] + points[i + 1]);
        points.swap(next);
    }
    DrivePath out;
    for (const glm::vec2& point : points)
        out.Add(point);
    return out;
}

void RoutePlanner::AddBayApproach(DrivePath& lanes, const Bay& bay, float settleMetres,
                                  DrivePath& out) {
    // With 100 m of lane and 10 m to settle, the S-curve starts at 74 m. On a short way it starts
    // at the very beginning.
    const float mergeStart = std::max(0.0f, lanes.Length() - settleMetres - kMergeMetres);
    for (std::size_t i = 0; i < lanes.Points().size(); ++i) {
        // The curve's first vertex is the lane point at mergeStart, so lane vertices from there on
        // are left out.
        if (lanes.Distances()[i] >= mergeStart) break;
        out.Add(lanes.Points()[i]);
    }
    const glm::vec2 a = lanes.PointAt(mergeStart);
    const glm::vec2 along = lanes.TangentAt(mergeStart);
    const glm::vec2 b = bay.center - bay.forward * settleMetres;
    // Handles along the lane's tangent and the bay's direction make the curve leave the lane and
    // meet the kerb line without a kink.
    const float handle = glm::length(b - a) / 3.0f;
    const int steps = std::max(2, static_cast<int>(glm::length(b - a) / kCurveStepMetres));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        out.Add(Bezier(a, a + along * handle, b - bay.forward * handle, b, t));
    }
    for (float s = kKerbStepMetres; s < settleMetres; s += kKerbStepMetres)
        out.Add(b + bay.forward * s);
    out.Add(bay.center);
    // Must be read before the run-out is added, as the length is the distance to the bay's centre
    // only at this moment.
    out.stopAtMetres = out.Length();
    for (float s = kKerbStepMetres; s <= kRunOutMetres; s += kKerbStepMetres)
        out.Add(bay.center + bay.forward * s);
}

bool RoutePlanner::LanePath(const OnRoute& bus, const OnRoute& target, DrivePath& lanes,
                            std::string& error) {
    // A bay behind the bus on the same route does not count; the bus then has to go round and come
    // back to the start of that route.
    const bool aheadOnSameRoute =
        bus.route == target.route &&
        (bus.segment < target.segment || (bus.segment == target.segment && bus.t < target.t));
    if (aheadOnSameRoute) {
        AddSamples(lanes, bus.route, bus.segment, bus.t, target.segment, target.t);
        return true;
    }
    const std::optional<std::vector<int>> routes = RoutesBetween(bus.route, target.route, error);
    if (!routes) return false;
    // Index of the last segment: 10 samples have segments 0 to 8, and fraction 1 on segment 8 is
    // the final sample.
    const int last = static_cast<int>(roads_.Samples(roads_.Route(bus.route)).size()) - 2;
    AddSamples(lanes, bus.route, bus.segment, bus.t, last, 1.0f);
    for (std::size_t i = 0; i < routes->size(); ++i) {
        const int route = (*routes)[i];
        // A turn needs the lane it leads into; after the last linking route that is the bay's own.
        const int next = i + 1 < routes->size() ? (*routes)[i + 1] : target.route;
        if (IsThroughNode(route)) {
            AddTurn(lanes, route, next);
            continue;
        }
        const int segments = static_cast<int>(roads_.Samples(roads_.Route(route)).size()) - 2;
        AddSamples(lanes, route, 0, 0.0f, segments, 1.0f);
    }
    AddSamples(lanes, target.route, 0, 0.0f, target.segment, target.t);
    return true;
}

bool RoutePlanner::IsThroughNode(int route) const {
    const int from = routeFrom_[static_cast<std::size_t>(route)];
    return from >= 0 && roads_.Point(from).navigationType == OrvRoadManager::NodeType::IN;
}

void RoutePlanner::AddTurn(DrivePath& lanes, int route, int next) const {
    const glm::vec2 from =
        Ground(roads_.Point(routeFrom_[static_cast<std::size_t>(route)]).position);
    const glm::vec2 to = Ground(roads_.Route(route).to);
    const OrvRoadManager::CurveSamples after = roads_.Samples(roads_.Route(next));
    const std::size_t points = lanes.Points().size();
    // Without an arriving direction or a following lane, or with the ends under half a metre
    // apart, no turn can be shaped, so the route's own samples are used.
    if (points < 2 || after.size() < 2 || glm::length(to - from) < kCurveStepMetres) {
        const int segments = static_cast<int>(roads_.Samples(roads_.Route(route)).size()) - 2;
        AddSamples(lanes, route, 0, 0.0f, segments, 1.0f);
        return;
    }
    const glm::vec2 in = glm::normalize(lanes.Points()[points - 1] - lanes.Points()[points - 2]);
    const glm::vec2 outStep = Ground(after[1]) - Ground(after[0]);
    // Coinciding first samples give no direction to normalise; the turn then leaves the way it
    // came in.
    const glm::vec2 out = glm::length(outStep) > 0.0f ? glm::normalize(outStep) : in;
    const float chord = glm::length(to - from);
    // A 20 m chord gets 9 m handles and, below, 40 steps of about half a metre.
    const float handle = chord * kTurnHandleShare;
    const int steps = std::max(2, static_cast<int>(chord / kCurveStepMetres));
    for (int k = 0; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        lanes.Add(Bezier(from, from + in * handle, to - out * handle, to, t));
    }
}

std::optional<DrivePath> RoutePlanner::PlanToBay(const glm::vec2& position,
                                                 const glm::vec2& forward, const Bay& bay,
                                                 float settleMetres, std::string& error) {
    // Already on the kerb line short of the bay: straight in.
    const float along = glm::dot(position - bay.center, bay.forward);
    // Negative along means the bus is still short of the bay's centre; across is its sideways
    // offset from the kerb line. For unit directions the 0.9 below allows about 25° between the
    // headings.
    const float across = glm::dot(position - bay.center, DrivePath::RightOf(bay.forward));
    if (along < 0.0f && along > -settleMetres && std::fabs(across) < kOnKerbLineMetres &&
        glm::dot(forward, bay.forward) > 0.9f) {
        DrivePath path;
        // Starts at the bus's foot on the kerb line, not at the bus. One 4 m short and 1 m aside
        // gets a path with its stop at 4 m.
        path.Add(bay.center + bay.forward * along);
        path.Add(bay.center);
        path.stopAtMetres = path.Length();
        for (float s = kKerbStepMetres; s <= kRunOutMetres; s += kKerbStepMetres)
            path.Add(bay.center + bay.forward * s);
        return path;
    }
    const std::vector<OnRoute> buses = Locate(position, forward, kBusToLaneMetres);
    const std::vector<OnRoute> targets = Locate(bay.center, bay.forward, kBayToLaneMetres);
    if (buses.empty() || targets.empty()) {
        error =
            buses.empty() ? "the bus is on no lane" : "the bay is beside no lane of its direction";
        return std::nullopt;
    }
    DrivePath lanes;
    bool found = false;
    // The bay's nearest lane is tried with every lane of the bus before the next bay lane is
    // considered. If all pairs fail, error holds the reason of the last one.
    for (const OnRoute& target : targets) {
        for (const OnRoute& bus : buses) {
            lanes = DrivePath();
            if ((found = LanePath(bus, target, lanes, error))) break;
        }
        if (found) break;
    }
    if (!found) return std::nullopt;
    // Smoothing has to come first: it would bend the straight run along the kerb, and it returns a
    // new path that does not carry stopAtMetres over.
    DrivePath smooth = Smoothed(lanes);
    DrivePath path;
    AddBayApproach(smooth, bay, settleMetres, path);
    return path;
}
