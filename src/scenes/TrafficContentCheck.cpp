/*
 * Checks the traffic of one city: its pool of AI cars, the points where they spawn and the walks
 * of its pedestrians. Run reads the sections into data_ and stops if that fails, since the other
 * checks work from it. The pool and spawn checks run for any city but apply their count and
 * coverage rules only to a playable one, and the pedestrian check is for playable cities alone.
 * Spawn points are matched to lanes through c_.lanes, and the lanes they serve are then compared
 * with the whole network.
 */
#include "scenes/TrafficContentCheck.h"

#include <cmath>
#include <set>
#include <sstream>

#include "roads/TrafficCarTemplate.h"
#include "scenes/ContentCheck.h"
#include "scenes/detail/LaneIndex.h"
#include "scenes/detail/LoggedErrors.h"

namespace {

constexpr float kPi = 3.14159265358979f;
/// How far off a lane's centre and heading a spawn point may be.
constexpr float kSpawnOffLaneMetres = 0.6f;
// About 18 degrees to either side.
constexpr float kSpawnAlignCosine = 0.95f;
/// Pedestrians keep this far outside the lanes' edges, metres.
constexpr float kKerbMarginMetres = 0.3f;
/// Walks are probed every this many metres.
constexpr float kWalkProbeMetres = 1.0f;

glm::vec2 Xz(const glm::vec3& v) {
    return {v.x, v.z};
}

std::string Where(glm::vec2 p) {
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << "(" << p.x << ", " << p.y << ")";
    return text.str();
}

/// Whether `p` lies inside the zone (its local x and z within half its size).
bool InZone(const TrafficCityData::Zone& zone, glm::vec2 p) {
    // The offset from the zone's centre is measured along the zone's own axes, with size.y as its
    // extent along forward. For a 4 by 20 zone at yaw 90, forward is (1, 0), so a point 9 m away
    // along x is inside: 9 is under 10 and 0 is under 2. A point exactly on the edge is outside.
    const float yaw = zone.yaw * kPi / 180.0f;
    const glm::vec2 d = p - Xz(zone.position);
    const glm::vec2 right{std::cos(yaw), -std::sin(yaw)};
    const glm::vec2 forward{std::sin(yaw), std::cos(yaw)};
    return std::fabs(glm::dot(d, right)) < zone.size.x * 0.5f &&
           std::fabs(glm::dot(d, forward)) < zone.size.y * 0.5f;
}

}  // namespace

void TrafficContentCheck::Add(const std::string& message) {
    report_.Add(c_.file, message);
}

void TrafficContentCheck::Run(const CatalogueContentCheck::PlayableCity* playable) {
    std::string error;
    if (!TrafficCityData::Read(c_.city, c_.file, data_, error)) {
        Add(error);
        return;
    }
    CheckPool(playable != nullptr);
    CheckSpawnPoints(playable != nullptr);
    // A city only tests use may walk its pedestrians anywhere.
    if (playable) CheckPedestrians(true);
}

void TrafficContentCheck::CheckPool(bool playable) {
    int cars = 0;
    std::set<std::string> loaded;
    for (const TrafficCityData::PoolEntry& entry : data_.aiPool) {
        // Counted before the duplicate test: a template listed twice adds both its counts but is
        // loaded once.
        cars += entry.count;
        if (!loaded.insert(entry.templatePath).second) continue;
        std::string error;
        ContentDetail::LoggedErrors quiet;  // the error comes back in `error`
        if (!TrafficCarTemplate::Load(entry.templatePath, error))
            Add("\"aiPool\": the car template " + entry.templatePath + " does not load: " + error);
    }
    if (playable && (cars < kFewestCars || cars > kMostCars))
        Add("\"aiPool\" holds " + std::to_string(cars) + " cars; a city of the game keeps " +
            std::to_string(kFewestCars) + " to " + std::to_string(kMostCars));
}

void TrafficContentCheck::CheckSpawnPoints(bool playable) {
    // Routes that have at least one spawn point usable by AI cars. A point that fails a lane test
    // below does not serve its lane, while one outside its zone still can.
    std::set<int> served;
    for (const TrafficCityData::Zone& zone : data_.spawnZones) {
        for (const TrafficCityData::SpawnPoint& point : zone.spawnPoints) {
            const glm::vec2 p = Xz(point.position);
            const std::string what =
                "spawn zone \"" + zone.name + "\": the spawn point " + Where(p);
            if (!InZone(zone, p)) Add(what + " lies outside the zone");
            const ContentDetail::LaneIndex::Nearest lane =
                c_.lanes.NearestWithin(p, kSpawnOffLaneMetres);
            // The height is dropped first, so a forward that points straight up or down has almost
            // no length left. The length test comes before normalize, which would otherwise divide
            // by about zero.
            const glm::vec2 forward = Xz(point.forward);
            if (!lane.found) {
                Add(what + " is on no lane");
            } else if (glm::length(forward) < 1e-3f ||
                       glm::dot(lane.direction, glm::normalize(forward)) < kSpawnAlignCosine) {
                Add(what + " does not face along its lane");
            } else if (!c_.network.routes[static_cast<std::size_t>(lane.route)].isAIEnabled) {
                Add(what + " is on a lane AI cars may not use");
            } else {
                served.insert(lane.route);
            }
        }
    }
    if (!playable) return;
    // Goes over the network rather than the spawn points, since only that shows the lanes without
    // any. Turns and lanes closed to AI cars are skipped.
    for (std::size_t r = 0; r < c_.network.routes.size(); ++r) {
        const OrvRoadManager::NavigationRoute& route = c_.network.routes[r];
        if (!route.isAIEnabled ||
            route.navigationType != OrvRoadManager::NavigationType::STREIGHT ||
            served.count(static_cast<int>(r)))
            continue;
        const OrvRoadManager::RouteCurve& curve =
            c_.network.curves[static_cast<std::size_t>(route.bezier)];
        // This is the straight distance between the ends, not the length along the curve. A lane
        // of exactly 40 m still needs a spawn point.
        if (glm::distance(curve.startPoint, curve.endPoint) < kLaneNeedingSpawnMetres) continue;
        Add("the lane from " + Where(Xz(curve.startPoint)) + " to " + Where(Xz(curve.endPoint)) +
            " has no spawn point: no traffic ever starts there");
    }
}

bool TrafficContentCheck::OffLanesAndBlocks(glm::vec2 p) const {
    // The reach is measured from the lane's centre, so half the width comes on top of the margin:
    // with a half width of 2 m, anything within 2.3 m counts as on the lane.
    if (c_.lanes.NearestWithin(p, c_.laneHalfWidth + kKerbMarginMetres).found) return false;
    for (const CityScenery::Block& block : c_.scenery.blocks) {
        if (p.x > block.min.x && p.x < block.max.x && p.y > block.min.y && p.y < block.max.y)
            return false;
    }
    return true;
}

void TrafficContentCheck::CheckPedestrians(bool playable) {
    if (playable && data_.pedestrians.empty()) Add("the city has no pedestrians");
    for (const TrafficCityData::PedestrianGroup& group : data_.pedestrians) {
        const std::string what = "pedestrians \"" + group.name + "\": ";
        if (group.walkers.empty()) Add(what + "the group has no walkers");
        for (const TrafficCityData::Walker& walker : group.walkers) {
            if (!OffLanesAndBlocks(Xz(walker.position)))
                Add(what + "a walker starts on a lane or in a block at " +
                    Where(Xz(walker.position)));
        }
        const std::vector<glm::vec3>& w = group.waypoints;
        for (std::size_t i = 0; i < w.size(); ++i) {
            // The remainder closes the walk: with 4 waypoints the last leg goes from 3 back to 0.
            // A single waypoint gives a leg of no length, which still gets probed.
            const glm::vec2 a = Xz(w[i]), b = Xz(w[(i + 1) % w.size()]);
            // At least one step avoids dividing by zero below. The count is cut to a whole number,
            // so a 2.5 m leg has 2 steps and is probed at 0, 1.25 and 2.5 m; the spacing can reach
            // almost twice kWalkProbeMetres on a short leg.
            const int steps = std::max(1, static_cast<int>(glm::distance(a, b) / kWalkProbeMetres));
            for (int k = 0; k <= steps; ++k) {
                const glm::vec2 p =
                    a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps));
                if (OffLanesAndBlocks(p)) continue;
                Add(what + "the walk from waypoint " + std::to_string(i) +
                    " crosses a lane or a block at " + Where(p));
                // One message per leg is enough; without this, each further probe on the same lane
                // or block would add another.
                break;
            }
        }
    }
}
