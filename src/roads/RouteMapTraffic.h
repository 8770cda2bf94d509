#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Routine.h"
#include "roads/BakedJson.h"
#include "roads/CityBakePipeline.h"

class BakedCityFile;
class GameObject;
class OrvRoadManager;

/// The traffic of a route map (a road manager with `isRouteMap`): cars
/// with the route-map driver (VehicleAIControl), placed on the lanes while
/// the city is baked and stored in the baked file, and single cars started
/// from the pool.
///
/// The baked file's section:
///
///     "routeMapCars": { "cars": [ { "name": "AI_1", "template": "vehicles/traffic/sedan",
///                                   "variant": 0, "position": [x, y, z], "yaw": 90.0 }, … ] }
///
/// Placement: for every AI-enabled IN point, the first AI-enabled OUT point
/// whose first route leads to it; when that route goes straight along the
/// lane (not a lane change), one car stands on it at the middle sample give
/// or take a third of the route, looking at the next sample; every other
/// car, drawn at random, is then moved a half `lineSpacing` to its right.
/// Templates are drawn from `carPerfabs`, at most `numOfCars` cars. The
/// bake draws from a generator seeded for the purpose, so a bake repeats
/// byte for byte and leaves the game's random numbers as they were.
class RouteMapTraffic {
public:
    static constexpr const char* kSection = "routeMapCars";

    /// A car as placed and stored.
    struct PlacedCar {
        std::string name;
        /// Content path of its template ("vehicles/traffic/sedan").
        std::string carTemplate;
        int variant = 0;
        glm::vec3 position{0.0f};
        /// Heading, degrees about the vertical axis.
        float yaw = 0.0f;
    };

    /// Replaces the cars under the manager's child "Cars" with new ones
    /// ("AI_1"…) placed as above; with `drive` they start driving at once,
    /// otherwise they stay inactive (the bake only records them). No
    /// templates: nothing. Returns what was placed.
    static std::vector<PlacedCar> GenerateCarsOnRoad(OrvRoadManager& roads, bool drive);

    /// Takes a car from the pool and starts it at `position` looking along
    /// `forward`, under "Cars", unless a vehicle stands within the 2 m sphere
    /// swept 2 m ahead (then the pool stays as it was). A truck within the
    /// 20 m sphere swept 20 m ahead makes the car enter physics slowly.
    /// Returns the car, or null.
    static GameObject* SpawnCar(OrvRoadManager& roads, const glm::vec3& position,
                                const glm::vec3& forward);

    /// Every route-map car under the manager back to its starting place
    /// (`ResetPosition`), a frame's wait after every fifth.
    static Routine ResetCarsCoroutine(OrvRoadManager& roads);

    /// The bake step writing the section; it runs only for route maps.
    static CityBakePipeline::Step BakeStep();
    static void Write(const std::vector<PlacedCar>& cars, BakedJsonWriter& writer);
    /// Reads and checks the section; on failure `error` names the element.
    static bool Read(const BakedJson& section, const std::string& where,
                     std::vector<PlacedCar>& cars, std::string& error);

    /// Builds the stored cars of a baked route map under "Cars", driving.
    /// A city that is no route map gets none. False with `error` when the
    /// section is missing or malformed.
    static bool CreateCarsForPlay(OrvRoadManager& roads, const BakedCityFile& baked,
                                  std::string& error, int* built = nullptr);
};
