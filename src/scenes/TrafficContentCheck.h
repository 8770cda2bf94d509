#pragma once
#include <string>

#include "roads/CityFile.h"
#include "roads/CityScenery.h"
#include "roads/OrvRoadManager.h"
#include "roads/TrafficCityData.h"
#include "scenes/CatalogueContentCheck.h"

class ContentCheck;
namespace ContentDetail {
class LaneIndex;
}

/// The content check's part for the traffic of one city (its "aiPool",
/// "spawnZones", "pedestrians" and "waypointMovers" sections, read by
/// `TrafficCityData`):
/// - every pool entry names a car template that loads;
/// - every spawn point lies inside its zone, on a lane AI cars use, facing
///   along it;
/// and, in a city of the catalogue:
/// - pedestrians' waypoints, walkers and the walks between the waypoints
///   keep off the lanes and out of the blocks of buildings;
/// - the pool holds 30 to 60 cars;
/// - every street lane AI cars use, longer than 40 m, has a spawn point;
/// - there are pedestrians.
class TrafficContentCheck {
public:
    static constexpr int kFewestCars = 30;
    static constexpr int kMostCars = 60;
    /// Lanes this long or longer need a spawn point, metres.
    static constexpr float kLaneNeedingSpawnMetres = 40.0f;

    struct City {
        const std::string& file;
        const CityFile::City& city;
        const CityScenery& scenery;
        const OrvRoadManager::BakedNetwork& network;
        const ContentDetail::LaneIndex& lanes;
        /// Half the width of the city's lanes, metres.
        float laneHalfWidth;
    };

    TrafficContentCheck(ContentCheck& report, const City& city) : report_(report), c_(city) {}

    void Run(const CatalogueContentCheck::PlayableCity* playable);

private:
    void CheckPool(bool playable);
    void CheckSpawnPoints(bool playable);
    void CheckPedestrians(bool playable);
    bool OffLanesAndBlocks(glm::vec2 p) const;
    void Add(const std::string& message);

    ContentCheck& report_;
    City c_;
    TrafficCityData data_;
};
