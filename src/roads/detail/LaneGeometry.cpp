/*
 * Works out, once for a road network, the facts about its routes that do not change as cars move:
 * their lengths and turns, which of them get in each other's way in a crossroad and up to where,
 * and which lane changes belong together. Build fills flat tables in a fixed order, and the
 * queries at the end read them by route, point or crossing index. Arc lengths and samples share
 * one index, each route owning the run that starts at its firstArc. Lengths and distances are
 * taken on the ground plane, with height left out.
 */
#include "roads/detail/LaneGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "roads/OrvRoadManager.h"
#include "roads/detail/RoadMath.h"

namespace TrafficDetail {

namespace {

/// A route turning less than this is straight on, degrees.
constexpr float kStraightDegrees = 30.0f;
/// Approaches whose directions differ by less than this are one approach.
constexpr float kSameApproachCos = 0.94f;
/// The conflict test takes in this much of the lanes coming into a route
/// through a crossroad and going out of it, metres.
constexpr float kApproachMetres = 8.0f;
constexpr float kExitMetres = 6.0f;
/// The two approaches of a main road face each other at least this much (cosine).
constexpr float kMainRoadCos = -0.7f;
constexpr float kRadToDeg = 57.29577951308232f;

glm::vec2 Flat(const glm::vec3& v) {
    return glm::vec2(v.x, v.z);
}

// A vector too short to have a direction becomes +z, so repeated points never lead to a division
// by zero.
glm::vec2 Unit(const glm::vec2& v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec2(0.0f, 1.0f);
}

/// Metres from `p` along `direction` to the edge of the box [low, high].
float MetresToLeaveBox(const glm::vec2& p, const glm::vec2& direction, const glm::vec2& low,
                       const glm::vec2& high) {
    // Each axis gives the metres to the edge the direction heads for, and the nearer edge is where
    // the box is left. From (2, 0) heading (1, 0) in a box from -10 to 10 that is 8 m. An axis the
    // direction hardly moves along is passed over, and a point already beyond the edge gets 0.
    float best = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        const float d = direction[axis];
        if (std::abs(d) < 1e-6f) continue;
        const float edge = d > 0.0f ? high[axis] : low[axis];
        best = std::min(best, (edge - p[axis]) / d);
    }
    return best == std::numeric_limits<float>::max() ? 0.0f : std::max(0.0f, best);
}

}  // namespace

void LaneGeometry::Clear() {
    routes_.clear();
    arcs_.clear();
    samples_.clear();
    fromIndex_.clear();
    fromRoutes_.clear();
    intoIndex_.clear();
    intoRoutes_.clear();
    crossings_.clear();
    partIndex_.clear();
    partings_.clear();
}

void LaneGeometry::Build(const OrvRoadManager& roads) {
    // The tables are kept while the manager's address and its counts of routes and crossings stay
    // the same; positions are not compared.
    if (builtFor_ == &roads && builtRoutes_ == roads.RouteCount() &&
        crossings_.size() == roads.crossings.size())
        return;
    Clear();
    builtFor_ = &roads;
    builtRoutes_ = roads.RouteCount();
    // The order matters: the point index needs the ends of the routes, the crossings need the
    // index, the samples and the turns, and the last two steps look up routes by the point they
    // leave.
    BuildRoutes(roads);
    BuildPointIndex(roads);
    BuildCrossings(roads);
    PairLaneChanges(roads);
    BuildPartings();
}

void LaneGeometry::BuildRoutes(const OrvRoadManager& roads) {
    routes_.resize(static_cast<std::size_t>(roads.RouteCount()));
    for (int p = 0; p < roads.PointCount(); ++p) {
        const OrvRoadManager::NavigationPoint& point = roads.Point(p);
        // A point's routes lie side by side in the manager's list, so this walk gives each of them
        // its starting point, which the route itself is not asked for.
        for (int r = point.firstRoute; r < point.firstRoute + point.routeCount; ++r) {
            const OrvRoadManager::NavigationRoute& route = roads.Route(r);
            RouteInfo& info = routes_[static_cast<std::size_t>(r)];
            info.from = p;
            info.to = route.toPoint;
            info.throughNode = point.navigationType == OrvRoadManager::NodeType::IN;
            info.lineChange = route.navigationType == OrvRoadManager::NavigationType::LINECHANGE;
        }
    }
    for (int r = 0; r < roads.RouteCount(); ++r) {
        RouteInfo& info = routes_[static_cast<std::size_t>(r)];
        const OrvRoadManager::CurveSamples curve = roads.Samples(roads.Route(r));
        std::vector<glm::vec3> samples(curve.begin(), curve.end());
        // The tangents below need two samples, so a shorter curve becomes a straight line between
        // its ends. With no starting point both ends are the same, and the route comes out with
        // length 0 and as straight on.
        if (samples.size() < 2) {
            samples = {info.from >= 0 ? roads.Point(info.from).position : roads.Route(r).to,
                       roads.Route(r).to};
        }
        info.firstArc = static_cast<int>(arcs_.size());
        info.sampleCount = static_cast<int>(samples.size());
        float metres = 0.0f;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (i > 0) metres += glm::length(Flat(samples[i] - samples[i - 1]));
            arcs_.push_back(metres);
            samples_.push_back(samples[i]);
        }
        info.length = metres;
        // Only the first and last pieces of the curve decide the turn, so a route that swerves and
        // comes back to its heading counts as straight on.
        const glm::vec2 start = Unit(Flat(samples[1] - samples[0]));
        const glm::vec2 end = Unit(Flat(samples.back() - samples[samples.size() - 2]));
        // Rounding can push the dot product just past 1, where acos would give no number, hence
        // the clamp.
        const float degrees = std::acos(std::clamp(glm::dot(start, end), -1.0f, 1.0f)) * kRadToDeg;
        // The right-hand side of the start heading: for +z, (0, 1), it is +x, (1, 0). A route
        // ending along +x thus turns 90 degrees with a positive dot product, a right turn. An
        // exact about-turn gives 0 and counts as left.
        const glm::vec2 right(start.y, -start.x);
        info.turn = degrees < kStraightDegrees
                        ? Turn::Straight
                        : (glm::dot(end, right) > 0.0f ? Turn::Right : Turn::Left);
    }
}

void LaneGeometry::BuildPointIndex(const OrvRoadManager& roads) {
    const std::size_t points = static_cast<std::size_t>(roads.PointCount());
    // Routes are grouped by point with a counting sort. Counts go one place up, so that after the
    // running sum entry p is where point p's routes start and entry p + 1 where they end: points
    // with 2, 0 and 1 routes give 0, 2, 2, 3.
    fromIndex_.assign(points + 1, 0);
    intoIndex_.assign(points + 1, 0);
    for (const RouteInfo& info : routes_) {
        if (info.from >= 0) ++fromIndex_[static_cast<std::size_t>(info.from) + 1];
        if (info.to >= 0) ++intoIndex_[static_cast<std::size_t>(info.to) + 1];
    }
    for (std::size_t i = 0; i < points; ++i) {
        fromIndex_[i + 1] += fromIndex_[i];
        intoIndex_[i + 1] += intoIndex_[i];
    }
    fromRoutes_.assign(static_cast<std::size_t>(fromIndex_.back()), -1);
    intoRoutes_.assign(static_cast<std::size_t>(intoIndex_.back()), -1);
    // Working copies of the starts serve as write positions, as the index itself must stay
    // unchanged for the lookups. Routes are handed out in rising order, so each point's list is
    // sorted by route number.
    std::vector<int> fromFill(fromIndex_.begin(), fromIndex_.end() - 1);
    std::vector<int> intoFill(intoIndex_.begin(), intoIndex_.end() - 1);
    for (int r = 0; r < RouteCount(); ++r) {
        const RouteInfo& info = routes_[static_cast<std::size_t>(r)];
        if (info.from >= 0) fromRoutes_[static_cast<std::size_t>(fromFill[info.from]++)] = r;
        if (info.to >= 0) intoRoutes_[static_cast<std::size_t>(intoFill[info.to]++)] = r;
    }
}

void LaneGeometry::BuildCrossings(const OrvRoadManager& roads) {
    crossings_.resize(roads.crossings.size());
    for (int r = 0; r < RouteCount(); ++r) {
        RouteInfo& info = routes_[static_cast<std::size_t>(r)];
        // Routes that leave a point of type IN are the ones taken through a crossroad; others keep
        // no crossing and no slot.
        if (!info.throughNode || info.from < 0) continue;
        const glm::vec3& at = roads.Point(info.from).position;
        for (std::size_t c = 0; c < roads.crossings.size(); ++c) {
            if (!roads.crossings[c].centralNode || !roads.crossings[c].Contains(at)) continue;
            info.crossing = static_cast<int>(c);
            // The slot is the route's row and column in the crossing's tables, so the order of
            // this list must not change once they are filled.
            info.slot = static_cast<int>(crossings_[c].routes.size());
            crossings_[c].routes.push_back(r);
            // The arriving lane's direction points back up its street.
            const OrvRoadManager::NavigationPoint& line = roads.Point(info.from);
            // Followed back up the street, that direction gives the metres between the edge of the
            // box and the lane's end. They are stored on the routes leading into the point, since
            // a car is still on one of those when it enters the box.
            const float entry = MetresToLeaveBox(Flat(line.position), Unit(Flat(line.direction)),
                                                 roads.crossings[c].mMin, roads.crossings[c].mMax);
            for (const int street : RoutesInto(info.from))
                routes_[static_cast<std::size_t>(street)].boxEntryMetres = entry;
            if (info.to >= 0) {
                const OrvRoadManager::NavigationPoint& exit = roads.Point(info.to);
                info.boxExitMetres =
                    MetresToLeaveBox(Flat(exit.position), Unit(Flat(exit.direction)),
                                     roads.crossings[c].mMin, roads.crossings[c].mMax);
            }
            // The first crossing with a central node that contains the point takes the route, so
            // where boxes overlap the order of the list decides.
            break;
        }
    }
    for (std::size_t c = 0; c < crossings_.size(); ++c) {
        CrossingData& data = crossings_[c];
        const std::size_t n = data.routes.size();
        // Square tables stored row by row: entry i * n + j is about route i against route j. With
        // 4 routes, route 2 against route 1 is entry 9.
        data.conflicts.assign(n * n, 0);
        data.clearAfter.assign(n * n, 0.0f);
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                const RouteInfo& a = Info(data.routes[i]);
                const RouteInfo& b = Info(data.routes[j]);
                // Routes out of the same point are never in conflict here and keep 0 in both
                // tables; where they separate is worked out in BuildPartings.
                if (a.from == b.from) continue;
                float clearA = 0.0f, clearB = 0.0f;
                bool conflict = FootprintsMeet(data.routes[i], data.routes[j], clearA, clearB);
                if (a.to >= 0 && a.to == b.to) {
                    // Merging cars meet again beyond the box: neither is clear
                    // of the other while in it.
                    conflict = true;
                    clearA = clearB = std::numeric_limits<float>::infinity();
                }
                // Conflict holds both ways, but the clearing distance does not: each route has its
                // own, measured along itself.
                data.conflicts[i * n + j] = data.conflicts[j * n + i] = conflict ? 1 : 0;
                data.clearAfter[i * n + j] = clearA;
                data.clearAfter[j * n + i] = clearB;
            }
        }
        RankCrossing(roads, static_cast<int>(c));
    }
}

// Gives each route of a crossing a rank from 0 to 3: 2 for coming from a side road, plus 1 for
// turning left. It needs the turns from BuildRoutes and the crossing's finished route list.
void LaneGeometry::RankCrossing(const OrvRoadManager& roads, int crossing) {
    const CrossingData& data = crossings_[static_cast<std::size_t>(crossing)];
    bool signalled = false;
    // The approaches: the directions of the points the routes leave from.
    std::vector<glm::vec2> approaches;
    std::vector<int> approachOf(data.routes.size(), -1);
    for (std::size_t i = 0; i < data.routes.size(); ++i) {
        const OrvRoadManager::NavigationPoint& in = roads.Point(Info(data.routes[i]).from);
        // One approach with lights makes the whole crossing signalled, and then no approach counts
        // as a side road.
        signalled = signalled || in.hasLights;
        const glm::vec2 d = Unit(Flat(in.direction));
        for (std::size_t k = 0; k < approaches.size() && approachOf[i] < 0; ++k) {
            // Directions are compared with the first one seen of each approach, about 20 degrees
            // apart at most, so several lanes of one street fall together.
            if (glm::dot(approaches[k], d) > kSameApproachCos) approachOf[i] = static_cast<int>(k);
        }
        if (approachOf[i] < 0) {
            approachOf[i] = static_cast<int>(approaches.size());
            approaches.push_back(d);
        }
    }
    // The main road: the two approaches that face each other most (first of equals).
    int mainA = -1, mainB = -1;
    // Starting from the threshold means a pair must face each other more than it asks, roughly 134
    // degrees apart. If none does, both indices stay -1, no approach matches them, and without
    // lights all the routes rank 2 or 3.
    float best = kMainRoadCos;
    for (std::size_t a = 0; a < approaches.size(); ++a) {
        for (std::size_t b = a + 1; b < approaches.size(); ++b) {
            const float facing = glm::dot(approaches[a], approaches[b]);
            if (facing >= best) continue;
            best = facing;
            mainA = static_cast<int>(a);
            mainB = static_cast<int>(b);
        }
    }
    for (std::size_t i = 0; i < data.routes.size(); ++i) {
        RouteInfo& info = routes_[static_cast<std::size_t>(data.routes[i])];
        const bool onMain = signalled || approachOf[i] == mainA || approachOf[i] == mainB;
        info.rank = (onMain ? 0 : 2) + (info.turn == Turn::Left ? 1 : 0);
    }
}

void LaneGeometry::PairLaneChanges(const OrvRoadManager& roads) {
    for (int r = 0; r < RouteCount(); ++r) {
        RouteInfo& info = routes_[static_cast<std::size_t>(r)];
        if (!info.lineChange || info.from < 0 || info.to < 0) continue;
        for (const int other : RoutesFrom(info.from)) {
            // The route that stays in the lane is one from the same point that is no lane change
            // and leads somewhere; if several fit, the last is kept.
            if (other != r && Info(other).to >= 0 && !Info(other).lineChange) info.keepLane = other;
        }
        // The change the other way leaves the lane this one goes to.
        const OrvRoadManager::NavigationPoint& from = roads.Point(info.from);
        if (!from.hasOtherLine) continue;
        const int otherLane = roads.FindPoint(from.otherLine);
        if (otherLane < 0) continue;
        for (const int other : RoutesFrom(otherLane)) {
            // Changes that end where this one ends are left out, as they do not lead the other
            // way.
            if (Info(other).lineChange && Info(other).to >= 0 && Info(other).to != info.to)
                info.oppositeChange = other;
        }
    }
}

// Notes, for each pair of routes out of one point, how far along the first a car must be before
// the two have parted for good. The pairs are stored in order of the first route, with partIndex_
// marking where each route's run begins.
void LaneGeometry::BuildPartings() {
    partIndex_.assign(routes_.size() + 1, 0);
    for (int r = 0; r < RouteCount(); ++r) {
        partIndex_[static_cast<std::size_t>(r)] = static_cast<int>(partings_.size());
        const RouteInfo& info = routes_[static_cast<std::size_t>(r)];
        if (info.from < 0) continue;
        for (const int other : RoutesFrom(info.from)) {
            if (other == r) continue;
            // The last sample of this route still near the other one.
            int last = 0;
            for (int i = 0; i < info.sampleCount; ++i) {
                const glm::vec3& p = samples_[static_cast<std::size_t>(info.firstArc + i)];
                // Later samples overwrite earlier ones, so curves that part and come near again
                // count as parted only after the last near sample.
                if (DistanceToCurve(p, other) < kConflictMetres) last = i;
            }
            // The sample after the last near one is the first clear one. With samples 2 m apart
            // and the last near one at 4 m, the parting is at 6 m; if the routes stay close to the
            // end, ArcAt holds it at the full length.
            partings_.emplace_back(other, ArcAt(r, last + 1));
        }
    }
    partIndex_.back() = static_cast<int>(partings_.size());
}

float LaneGeometry::DistanceToCurve(const glm::vec3& p, int route) const {
    const RouteInfo& info = Info(route);
    float best = std::numeric_limits<float>::max();
    const glm::vec3* s = samples_.data() + info.firstArc;
    for (int i = 0; i + 1 < info.sampleCount; ++i) {
        const glm::vec3 a(s[i].x, 0.0f, s[i].z), b(s[i + 1].x, 0.0f, s[i + 1].z);
        best = std::min(best, RoadMath::DistanceToSegment(glm::vec3(p.x, 0.0f, p.z), a, b));
    }
    return best;
}

// Two lines that do not cross are nearest at an end of one of their pieces, so the samples of each
// are measured against the other, both ways round.
float LaneGeometry::CurveGap(int a, int b) const {
    const RouteInfo& ia = Info(a);
    const RouteInfo& ib = Info(b);
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < ia.sampleCount; ++i)
        best =
            std::min(best, DistanceToCurve(samples_[static_cast<std::size_t>(ia.firstArc + i)], b));
    for (int i = 0; i < ib.sampleCount; ++i)
        best =
            std::min(best, DistanceToCurve(samples_[static_cast<std::size_t>(ib.firstArc + i)], a));
    return best;
}

// Lays a car's footprint on each sample of both routes and tests every pair for overlap. The
// clearing distances are the farthest places along each route where its footprint still touches
// one of the other's; both stay at minus infinity when none meet.
bool LaneGeometry::FootprintsMeet(int a, int b, float& clearA, float& clearB) const {
    struct Box {
        glm::vec2 centre, axisX, axisZ;
        /// Metres along the route the footprint's centre is at (negative on
        /// the lane leading in, past its length on the lane leading out).
        float at = 0.0f;
    };
    // Footprints along a route, with the end of the lanes coming in and the
    // start of the lanes going out: at a crossroad of angled streets a car
    // leaving the box may pass close by one about to enter it.
    const auto addBoxes = [this](int route, float fromMetres, float toMetres, float shift,
                                 std::vector<Box>& boxes) {
        const RouteInfo& info = Info(route);
        const glm::vec3* s = samples_.data() + info.firstArc;
        for (int i = 0; i < info.sampleCount; ++i) {
            const float at = ArcAt(route, i);
            if (at < fromMetres || at > toMetres) continue;
            // The heading comes from the samples on either side, or from one side at the ends,
            // which evens out the corners of the curve.
            const int from = std::max(0, i - 1), to = std::min(info.sampleCount - 1, i + 1);
            const glm::vec2 z = Unit(Flat(s[to] - s[from]));
            boxes.push_back({Flat(s[i]), glm::vec2(z.y, -z.x), z, at + shift});
        }
    };
    const auto boxesOf = [&](int route) {
        const RouteInfo& info = Info(route);
        std::vector<Box> boxes;
        addBoxes(route, 0.0f, info.length, 0.0f, boxes);
        for (const int in : RoutesInto(info.from)) {
            const float length = Info(in).length;
            // The shift puts the lanes on the route's own scale. On a 50 m lane leading in, the
            // samples from 42 to 50 m become -8 to 0.
            addBoxes(in, length - kApproachMetres, length, -length, boxes);
        }
        // Samples on the way out carry on from the route's length: after a 12 m route they lie at
        // 12 to 18. A clearing distance can therefore be more than the route is long.
        for (const int out : RoutesFrom(info.to))
            addBoxes(out, 0.0f, kExitMetres, info.length, boxes);
        return boxes;
    };
    // Each footprint takes half the margin on every side, so two of them touch when the cars are
    // still the full margin apart.
    const glm::vec2 half(kCarHalfWidth + kConflictMarginMetres * 0.5f,
                         kCarHalfLength + kConflictMarginMetres * 0.5f);
    // Centres this far apart, two half diagonals, cannot belong to footprints that overlap by any
    // area, so most of the costlier test is saved.
    const float reach = 2.0f * glm::length(half);
    // Two rectangles are apart exactly when their shadows on one of their four side directions are
    // apart. Shadows that just touch still count as overlapping.
    const auto overlap = [&half](const Box& p, const Box& q) {
        const glm::vec2 axes[4] = {p.axisX, p.axisZ, q.axisX, q.axisZ};
        const glm::vec2 d = q.centre - p.centre;
        for (const glm::vec2& axis : axes) {
            const float rp = half.x * std::abs(glm::dot(p.axisX, axis)) +
                             half.y * std::abs(glm::dot(p.axisZ, axis));
            const float rq = half.x * std::abs(glm::dot(q.axisX, axis)) +
                             half.y * std::abs(glm::dot(q.axisZ, axis));
            if (std::abs(glm::dot(d, axis)) > rp + rq) return false;
        }
        return true;
    };
    const std::vector<Box> boxesA = boxesOf(a), boxesB = boxesOf(b);
    bool meet = false;
    clearA = clearB = -std::numeric_limits<float>::infinity();
    for (const Box& p : boxesA) {
        for (const Box& q : boxesB) {
            if (glm::length(q.centre - p.centre) >= reach || !overlap(p, q)) continue;
            meet = true;
            clearA = std::max(clearA, p.at);
            clearB = std::max(clearB, q.at);
        }
    }
    return meet;
}

// A point of -1 or past the end gives an empty span, so callers may pass a route's missing end
// unchecked. The span looks into the table itself and must not be kept across a rebuild.
std::span<const int> LaneGeometry::RoutesFrom(int point) const {
    if (point < 0 || point + 1 >= static_cast<int>(fromIndex_.size())) return {};
    return std::span<const int>(fromRoutes_)
        .subspan(static_cast<std::size_t>(fromIndex_[static_cast<std::size_t>(point)]),
                 static_cast<std::size_t>(fromIndex_[static_cast<std::size_t>(point) + 1] -
                                          fromIndex_[static_cast<std::size_t>(point)]));
}

std::span<const int> LaneGeometry::RoutesInto(int point) const {
    if (point < 0 || point + 1 >= static_cast<int>(intoIndex_.size())) return {};
    return std::span<const int>(intoRoutes_)
        .subspan(static_cast<std::size_t>(intoIndex_[static_cast<std::size_t>(point)]),
                 static_cast<std::size_t>(intoIndex_[static_cast<std::size_t>(point) + 1] -
                                          intoIndex_[static_cast<std::size_t>(point)]));
}

float LaneGeometry::ArcAt(int route, int sample) const {
    const RouteInfo& info = Info(route);
    // Samples outside the route are held to its ends, which BuildPartings relies on when it asks
    // for one past the last.
    const int i = std::clamp(sample, 0, info.sampleCount - 1);
    return arcs_[static_cast<std::size_t>(info.firstArc + i)];
}

int LaneGeometry::SampleAt(int route, float metres) const {
    const RouteInfo& info = Info(route);
    const auto begin = arcs_.begin() + info.firstArc;
    const auto end = begin + info.sampleCount;
    // Arc lengths never fall along a route, so a binary search finds the first sample at or past
    // the distance. With arcs 0, 2 and 4, 3 m gives sample 2, and 9 m is held to sample 2 as well.
    const auto at = std::lower_bound(begin, end, metres);
    return std::min(static_cast<int>(at - begin), info.sampleCount - 1);
}

bool LaneGeometry::Conflict(int a, int b) const {
    const RouteInfo& ia = Info(a);
    const RouteInfo& ib = Info(b);
    // Slots mean something only within one crossing, so routes of different crossings, or of none,
    // must be turned away before the table is read.
    if (ia.crossing < 0 || ia.crossing != ib.crossing) return false;
    const CrossingData& data = crossings_[static_cast<std::size_t>(ia.crossing)];
    const std::size_t n = data.routes.size();
    return data.conflicts[static_cast<std::size_t>(ia.slot) * n +
                          static_cast<std::size_t>(ib.slot)] != 0;
}

float LaneGeometry::ClearAfterMetres(int a, int b) const {
    const RouteInfo& ia = Info(a);
    const RouteInfo& ib = Info(b);
    if (ia.crossing < 0 || ia.crossing != ib.crossing)
        return -std::numeric_limits<float>::infinity();
    const CrossingData& data = crossings_[static_cast<std::size_t>(ia.crossing)];
    const std::size_t n = data.routes.size();
    return data
        .clearAfter[static_cast<std::size_t>(ia.slot) * n + static_cast<std::size_t>(ib.slot)];
}

// The routes come in slot order; an index outside the list of crossings gives an empty span.
std::span<const int> LaneGeometry::CrossingRoutes(int crossing) const {
    if (crossing < 0 || crossing >= static_cast<int>(crossings_.size())) return {};
    return crossings_[static_cast<std::size_t>(crossing)].routes;
}

float LaneGeometry::PartingMetres(int a, int b) const {
    for (int i = partIndex_[static_cast<std::size_t>(a)];
         i < partIndex_[static_cast<std::size_t>(a) + 1]; ++i) {
        if (partings_[static_cast<std::size_t>(i)].first == b)
            return partings_[static_cast<std::size_t>(i)].second;
    }
    // Routes that do not leave the same point have no entry, nor has a route with itself; the
    // answer is then the whole length of a.
    return Info(a).length;
}

}  // namespace TrafficDetail
