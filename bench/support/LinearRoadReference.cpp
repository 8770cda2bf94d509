/*
 * Finds road points by measuring the distance to every point of the manager and sorting, keeping
 * nothing between queries. GetNearestPointByWeight builds on GetNearestPoint: it tries the
 * suggested road first, then the routes leaving the nearest points, and last the nearest point
 * that is not excluded. LinearBakeLookups holds state of its own, a street list and a point list
 * that are reset separately and then grow as the bake adds to them.
 */
#include "support/LinearRoadReference.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "roads/OrvRoadManager.h"
#include "roads/OrvStreet.h"

namespace LinearReference {

namespace {

using Route = OrvRoadManager::NavigationRoute;

float Distance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Compares the squared distance, so points less than 0.00001 units apart count as one place.
bool Same(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

// The angle in degrees, from 0 to 180; a vector of almost no length gives 0. The clamp is needed
// because rounding can push the cosine just past 1, where acos returns NaN.
float Angle(const glm::vec3& a, const glm::vec3& b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < 1e-15f) return 0.0f;
    return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * 57.29577951308232f;
}

// Clamping `t` keeps the closest spot between the ends: for a segment from x = 0 to 10 and a point
// at x = 12, `t` is 1.2, becomes 1, and the distance is 2. Equal ends are handled first, as they
// would divide by zero.
float ToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float lengthSqr = glm::dot(ab, ab);
    if (lengthSqr == 0.0f) return Distance(p, a);
    const float t = std::clamp(glm::dot(p - a, ab) / lengthSqr, 0.0f, 1.0f);
    return Distance(p, a + ab * t);
}

bool Listed(std::span<const int> points, int point) {
    return std::find(points.begin(), points.end(), point) != points.end();
}

// Turns a route's end position into a point index. The lowest index wins when several points share
// the place; -1 means none is there.
int FirstPointAt(const OrvRoadManager& roads, const glm::vec3& position) {
    for (int p = 0; p < roads.PointCount(); ++p) {
        if (Same(roads.Point(p).position, position)) return p;
    }
    return -1;
}

// Calls `segment` for the pieces that touch the sample nearest to `position`. With four samples
// and the third nearest, it gets third to fourth, then second to third. A single sample has no
// piece, so nothing is called.
template <class Samples, class Segment>
void NearSegments(const Samples& samples, const glm::vec3& position, Segment segment) {
    if (samples.empty()) return;
    glm::vec3 nearest = samples[0];
    float best = Distance(samples[0], position);
    for (const glm::vec3& s : samples) {
        if (Distance(s, position) < best) {
            best = Distance(s, position);
            nearest = s;
        }
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Samples that repeat the nearest place count too, so a closed loop offers the pieces at
        // both of its ends.
        if (!Same(samples[i], nearest)) continue;
        if (i + 1 < samples.size()) segment(samples[i], samples[i + 1]);
        if (i > 0) segment(samples[i - 1], samples[i]);
    }
}

}  // namespace

std::vector<int> GetNearestPoints(const OrvRoadManager& roads, const glm::vec3& point, int limit) {
    std::vector<std::pair<float, int>> all;
    for (int p = 0; p < roads.PointCount(); ++p)
        all.emplace_back(Distance(roads.Point(p).position, point), p);
    // The stable sort leaves points at equal distance in index order.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> result;
    for (int i = 0; i < limit && i < static_cast<int>(all.size()); ++i)
        result.push_back(all[static_cast<std::size_t>(i)].second);
    return result;
}

std::vector<int> GetNearestPoint(const OrvRoadManager& roads, const glm::vec3& point, int limit,
                                 bool requireAiEnabled, std::span<const int> notPoints) {
    // Every point keyed by its distance, sorted; the first point at each
    // distance keeps it.
    std::vector<std::pair<float, int>> keyed;
    keyed.reserve(static_cast<std::size_t>(roads.PointCount()));
    for (int p = 0; p < roads.PointCount(); ++p) {
        if (requireAiEnabled && !roads.Point(p).isAIEnabled) continue;
        keyed.emplace_back(Distance(roads.Point(p).position, point), p);
    }
    // Pairs sort by distance and then by index, which puts equal distances side by side with the
    // lowest index first.
    std::sort(keyed.begin(), keyed.end());
    std::vector<int> result;
    for (std::size_t i = 0; i < keyed.size() && static_cast<int>(result.size()) < limit; ++i) {
        if (i > 0 && keyed[i].first == keyed[i - 1].first) continue;
        // The first at this distance that is not excluded keeps it.
        std::size_t k = i;
        // With points 4 and 7 at distance 3, point 1 at distance 5 and point 4 excluded, the
        // result is 7, 1. If every point at a distance is excluded, `k` runs past the group and
        // nothing is added for it.
        while (k < keyed.size() && keyed[k].first == keyed[i].first &&
               Listed(notPoints, keyed[k].second))
            ++k;
        if (k < keyed.size() && keyed[k].first == keyed[i].first) result.push_back(keyed[k].second);
    }
    return result;
}

int GetNearestPointByWeight(const OrvRoadManager& roads, const glm::vec3& position,
                            const glm::vec3& direction, float angle, int limit,
                            std::span<const int> notPoints, std::span<const int> suggestedRoad,
                            float tolerance) {
    float best = std::numeric_limits<float>::max();
    int result = -1;
    if (suggestedRoad.size() >= 2) {
        // The route looked for leaves the last listed point towards the one before it, so the list
        // is followed from its end.
        const int last = suggestedRoad[suggestedRoad.size() - 1];
        const int previous = suggestedRoad[suggestedRoad.size() - 2];
        const Route* route = nullptr;
        for (const Route& r : roads.Next(last)) {
            if (Same(r.to, roads.Point(previous).position)) {
                route = &r;
                break;
            }
        }
        if (route && Angle(direction, route->to - roads.Point(last).position) < angle) {
            const int target = FirstPointAt(roads, route->to);
            NearSegments(roads.Samples(*route), position,
                         [&](const glm::vec3& a, const glm::vec3& b) {
                             const float h = ToSegment(position, a, b);
                             if (h < best && !Listed(notPoints, target)) {
                                 result = target;
                                 best = h;
                             }
                         });
        }
    }
    // A hit within the tolerance settles the answer. Otherwise `best` and `result` carry over, and
    // the routes below have to beat them.
    if (best <= tolerance) return result;
    for (int candidate : GetNearestPoint(roads, position, limit, false, notPoints)) {
        for (const Route& route : roads.Next(candidate)) {
            if (Angle(direction, route.to - roads.Point(candidate).position) >= angle) continue;
            const int target = FirstPointAt(roads, route.to);
            NearSegments(roads.Samples(route), position,
                         [&](const glm::vec3& a, const glm::vec3& b) {
                             const float h = ToSegment(position, a, b);
                             if (h < best && !Listed(notPoints, target)) {
                                 result = target;
                                 // The penalty is the segment's angle as a share of the limit: 2
                                 // units away and 15 degrees off with a limit of 60 is stored as
                                 // 2.25. The next segment's plain distance is compared with that.
                                 best = h + std::abs(Angle(direction, b - a)) / angle;
                             }
                         });
        }
    }
    if (result >= 0) return result;
    // Asks for the points without a limit, because excluded ones are still in this list and would
    // otherwise use up the places.
    for (int p : GetNearestPoint(roads, position, std::numeric_limits<int>::max(), false, {})) {
        if (!Listed(notPoints, p)) return p;
    }
    return -1;
}

// Copies the pointers, not the streets, so the streets must stay alive as long as FindStreet may
// be called.
void LinearBakeLookups::ResetStreets(const std::vector<OrvStreet*>& streets) {
    streets_ = streets;
}

// Matches nodes by address and in either order; the first match in the list wins. Streets without
// exactly two connected nodes are passed over.
OrvStreet* LinearBakeLookups::FindStreet(const OrvNode& a, const OrvNode& b) const {
    for (OrvStreet* street : streets_) {
        if (street->connectedNodes.size() != 2) continue;
        const OrvNode* x = street->connectedNodes[0].Get();
        const OrvNode* y = street->connectedNodes[1].Get();
        if ((x == &a && y == &b) || (x == &b && y == &a)) return street;
    }
    return nullptr;
}

// Adding a street that is already listed changes nothing, so its place in the search order stays.
void LinearBakeLookups::AddStreet(OrvStreet& street) {
    if (std::find(streets_.begin(), streets_.end(), &street) == streets_.end())
        streets_.push_back(&street);
}

void LinearBakeLookups::ResetPoints() {
    points_.clear();
}

int LinearBakeLookups::FindPoint(const glm::vec3& position) const {
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (Same(points_[i], position)) return static_cast<int>(i);
    }
    return -1;
}

// Indices must come in rising order, because the resize makes the new point the last one: adding
// index 3 to a list of five would leave four.
void LinearBakeLookups::AddPoint(int index, const glm::vec3& position) {
    points_.resize(static_cast<std::size_t>(index) + 1);
    points_[static_cast<std::size_t>(index)] = position;
}

}  // namespace LinearReference
