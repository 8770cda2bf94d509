#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "roads/OrvRoadManager.h"
#include "roads/detail/RoadMath.h"

class Transform;

/// The nearest-point queries of the road network, answered over its point
/// grid. OrvRoadManager's members of the same names describe the rules;
/// these give exactly the answers of scanning the whole point list.
namespace RoadDetail {

class PointGrid;

bool Contains(std::span<const int> points, int point);

std::vector<int> NearestPoints(const PointGrid& grid, const glm::vec3& point, int limit);

std::vector<int> NearestPointsFiltered(const PointGrid& grid, const OrvRoadManager& roads,
                                       const glm::vec3& point, int limit, bool requireAiEnabled,
                                       std::span<const int> notPoints);

/// The first point of the nearest-first order, one per distance, that is
/// not in `notPoints`; -1 when all are.
int NearestNotExcluded(const PointGrid& grid, const glm::vec3& point,
                       std::span<const int> notPoints);

int NearestPointByWeight(const PointGrid& grid, const OrvRoadManager& roads,
                         const glm::vec3& position, const glm::vec3& direction,
                         float acceptedRoadDirectionAngle, int limit,
                         std::span<const int> notPoints, std::span<const int> suggestedRoad,
                         float suggestedRoadDistanceTolerantion);

int NearestPointForCar(const PointGrid& grid, const OrvRoadManager& roads,
                       const Transform& aiTransform, std::span<const int> notPoints);

/// Calls `segment(a, b)` for the sample segments of a route curve next to
/// the sample nearest to `position` (after, then before, each sample equal
/// to it). `samples` is a route's `CurveSamples` or any list of positions.
template <class Samples, class Segment>
void ForEachNearSegment(const Samples& samples, const glm::vec3& position, Segment&& segment) {
    if (samples.empty()) return;
    std::size_t nearest = 0;
    float best = RoadMath::Distance(samples[0], position);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const float d = RoadMath::Distance(samples[i], position);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    const glm::vec3 s = samples[nearest];
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!RoadMath::SamePosition(samples[i], s)) continue;
        if (i + 1 < samples.size()) segment(samples[i], samples[i + 1]);
        if (i > 0) segment(samples[i - 1], samples[i]);
    }
}

}  // namespace RoadDetail
