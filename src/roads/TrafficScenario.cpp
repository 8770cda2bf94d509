/*
 * Sets up a traffic run in a scene and puts cars into it. Both creators take the same path: roads
 * first, then the traffic made for them, the ground, and last Finish with bus, camera and monitor.
 * One generates a grid city and bakes its roads, the other loads a city from a file. Cars can then
 * be placed by hand, on the spawn zone's points or at random along straight lanes; either way they
 * come from the pool and are entered in the zone's list.
 */
#include "roads/TrafficScenario.h"

#include <algorithm>

#include "platform/math/Rotations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/vehicle/AiCarController.h"
#include "platform/vehicle/VehicleFactory.h"
#include "roads/AiControlManager.h"
#include "roads/BakedCityFile.h"
#include "roads/CityBakePipeline.h"
#include "roads/CityScenery.h"
#include "roads/OrvAIPoolManager.h"
#include "roads/OrvAiSpawnZone.h"
#include "roads/OrvRoadManager.h"
#include "roads/RoadSceneBuilder.h"
#include "roads/TrafficMonitor.h"
#include "roads/TrafficSceneBuilder.h"
#include "roads/VehicleAIControlHigh.h"
#include "roads/detail/TrafficHooks.h"
#include "vehicle/Vehicle.h"

namespace {

constexpr float kCameraBehind = 10.0f;
constexpr float kCameraAbove = 5.0f;
/// The ground reaches this far beyond the grid, metres.
constexpr float kGroundMargin = 200.0f;
/// The bus's top speed, m/s (about 30 km/h).
constexpr float kBusTopSpeed = 8.5f;
/// Cars placed at once keep this far from each other and from the bus, metres.
constexpr float kPlacedCarGap = 12.0f;
constexpr float kPlacedBusGap = 40.0f;
/// Cars placed on lanes keep this far apart, and this many samples from
/// either end of their lane (clear of the crossroads' boxes).
constexpr float kLaneGapMetres = 9.0f;
constexpr int kLaneEndSamples = 6;
/// Random places tried per car before the lanes count as full.
constexpr int kPlaceAttemptsPerCar = 20;
/// The bus stops this far short of a crossroad, metres.
constexpr float kBusStopShortMetres = 2.5f;

// With a negative layer the layers stay as they are; the tag is still set on the object and its
// children at all depths.
void SetLayerAndTag(GameObject& object, int layer, const char* tag) {
    if (layer >= 0) object.layer = layer;
    object.tag = tag;
    for (int i = 0; i < object.ChildCount(); ++i)
        SetLayerAndTag(*object.Child(i), layer, tag);
}

void CreateGround(Scene& scene, const glm::vec2& low, const glm::vec2& high) {
    const glm::vec2 centre = (low + high) * 0.5f;
    const glm::vec2 size = high - low + glm::vec2(2 * kGroundMargin);
    GameObject* ground = scene.CreateGameObject("Ground");
    // The box is 1 m thick, so a centre at -0.5 puts its top at height 0.
    ground->transform().SetPosition(glm::vec3(centre.x, -0.5f, centre.y));
    if (const int layer = Layers::NameToLayer("Ground"); layer >= 0) ground->layer = layer;
    ground->tag = "Ground";
    ground->AddComponent<BoxCollider>()->SetSize(glm::vec3(size.x, 1.0f, size.y));
}

void CreateGround(Scene& scene, const CityFile::City& city) {
    glm::vec2 low(0.0f), high(0.0f);
    for (std::size_t i = 0; i < city.nodes.size(); ++i) {
        const glm::vec2 at(city.nodes[i].position.x, city.nodes[i].position.z);
        // The first node sets the bounds, so the origin isn't pulled in. A city without nodes gets
        // a 400 m square around the origin.
        low = i == 0 ? at : glm::min(low, at);
        high = i == 0 ? at : glm::max(high, at);
    }
    CreateGround(scene, low, high);
}

GameObject* CreateBus(Scene& scene, const glm::vec3& position, const glm::quat& rotation) {
    GameObject* bus =
        VehicleFactory::BuildFromContent("vehicles/citybus12", scene, position, rotation);
    if (!bus) return nullptr;
    bus->name = "Bus";
    bus->AddComponent<AiCarController>()->topSpeed = kBusTopSpeed;
    bus->AddComponent<Vehicle>();
    auto* driver = bus->AddComponent<VehicleAIControlHigh>();
    // The fan looks out from the 12 m bus's front.
    driver->raycastArcCenter = glm::vec3(0.0f, 0.8f, 5.2f);
    driver->breakDistance = 3.0f;
    driver->slowDownDistance = 8.0f;
    driver->collisionDetectionMask = LayerMask{Layers::GetMask({"NPC"})};
    // The stand-in drives itself along the lanes (kinematic), so it keeps to
    // them as a careful player would; the cars around it are physics cars.
    driver->physicsActivationDistance = 0.0f;
    driver->avoidDeadEnds = true;
    driver->stopShortMetres = kBusStopShortMetres;
    // The tag keeps the bus out of the cars that TrafficMonitor and ActiveCars count. It and the
    // settings above are in place before SetActive starts the driver.
    SetLayerAndTag(*bus, Layers::NameToLayer("Player"), "Player");
    driver->SetActive(true);
    return bus;
}

/// Puts a car from the pool at `position` facing `forward` and starts it,
/// counted in the zone; back into the pool when it finds no way to join.
bool StartCar(OrvAIPoolManager& pool, OrvAiSpawnZone& zone, GameObject& car,
              const glm::vec3& position, const glm::vec3& forward) {
    // Placed before its driver starts, because SetActive may leave the driver inactive; mIsActive
    // tells afterwards whether the car joined.
    car.transform().SetPositionAndRotation(position, Rotations::LookRotation(forward));
    auto* driver = car.GetComponent<VehicleAIControlHigh>();
    if (driver) driver->SetActive(true);
    if (!driver || !driver->mIsActive) {
        pool.SetItem(&car);
        return false;
    }
    zone.mSpawnedVehicles.emplace_back(&car);
    return true;
}

}  // namespace

void TrafficScenario::FollowCamera::LateUpdate() {
    if (!target) return;
    const glm::vec3 forward = target->Forward();
    // Taking out the slope keeps the camera level. A target pointing straight up or down has no
    // horizontal part, and normalising zero gives no valid direction, hence the fixed +Z.
    const glm::vec3 flat = glm::length(glm::vec2(forward.x, forward.z)) > 0.0f
                               ? glm::normalize(glm::vec3(forward.x, 0.0f, forward.z))
                               : glm::vec3(0.0f, 0.0f, 1.0f);
    transform().SetPositionAndRotation(
        target->Position() - flat * kCameraBehind + glm::vec3(0.0f, kCameraAbove, 0.0f),
        Rotations::LookRotation(flat));
}

// Roads are baked until stable and crossings set up before traffic is created on them. A null
// result comes with the reason in `error`, and what was built by then stays in the scene.
std::unique_ptr<TrafficScenario> TrafficScenario::Create(Scene& scene, const Options& options,
                                                         std::string& error) {
    TrafficDetail::EnsureProjectLayers();
    const CityFile::City city = GridTrafficGenerator::Generate(options.city);
    OrvRoadManager& roads = RoadSceneBuilder::CreateRoadManager(scene, city);
    if (CityBakePipeline::BakeUntilStable(roads) < 0) {
        error = "the grid city's roads do not settle when baked";
        return nullptr;
    }
    roads.InitializeCrossings();
    TrafficSceneBuilder::Report built;
    if (!TrafficSceneBuilder::CreateTrafficForCity(scene, city, city.name, error, &built))
        return nullptr;
    CreateGround(scene, city);

    auto run = std::make_unique<TrafficScenario>();
    run->roads_ = &roads;
    run->built_ = built;
    // Zero or less keeps the cars' own top speeds. This and the straight-on share are set before
    // Finish creates the bus, so they don't reach it.
    if (options.carTopSpeedMps > 0.0f) {
        for (AiCarController* car : FindObjectsOfType<AiCarController>(true))
            car->topSpeed = options.carTopSpeedMps;
    }
    for (VehicleAIControlHigh* driver : FindObjectsOfType<VehicleAIControlHigh>(true))
        driver->straightOnShare = options.straightOnShare;
    const OrvAiSpawnZone* zone = FindObjectOfType<OrvAiSpawnZone>();
    std::optional<OrvAiSpawnZone::SpawnPoint> start;
    // The index wraps around: with 5 spawn points, 7 picks point 2. Without a zone or points, or
    // with the bus switched off, `start` stays empty and Finish makes no bus.
    if (options.bus && zone && !zone->spawnPoints.empty())
        start = zone->spawnPoints[static_cast<std::size_t>(options.busSpawnPoint) %
                                  zone->spawnPoints.size()];
    run->Finish(scene,
                start
                    ? std::optional(Pose{start->position, Rotations::LookRotation(start->forward)})
                    : std::nullopt,
                options.monitor);
    return run;
}

// Differs from Create in that no baking is done here, and the drivers' speeds and straight-on
// share stay as built.
std::unique_ptr<TrafficScenario> TrafficScenario::CreateForCity(Scene& scene,
                                                                const std::string& cityFile,
                                                                bool monitor, std::string& error) {
    TrafficDetail::EnsureProjectLayers();
    CityFile::City city;
    CityScenery scenery;
    if (!CityFile::Load(cityFile, city, error) ||
        !CityScenery::Read(city, cityFile, scenery, error))
        return nullptr;
    OrvRoadManager* roads = RoadSceneBuilder::CreateRoadManagerForPlay(
        scene, city, BakedCityFile::PathFor(cityFile), error);
    if (!roads) return nullptr;
    TrafficSceneBuilder::Report built;
    if (!TrafficSceneBuilder::CreateTrafficForCity(scene, city, cityFile, error, &built))
        return nullptr;
    CreateGround(scene, city);
    auto run = std::make_unique<TrafficScenario>();
    run->roads_ = roads;
    run->built_ = built;
    std::optional<Pose> start;
    // A garage's spawn point is preferred; a city without one falls back on the zone's first
    // point. With neither, the run has no bus.
    if (const CityScenery::Garage* garage = scenery.FindGarage()) {
        start =
            Pose{garage->spawnPoint.position, Rotations::Euler(0.0f, garage->spawnPoint.yaw, 0.0f)};
    } else if (const OrvAiSpawnZone* zone = FindObjectOfType<OrvAiSpawnZone>();
               zone && !zone->spawnPoints.empty()) {
        start = Pose{zone->spawnPoints.front().position,
                     Rotations::LookRotation(zone->spawnPoints.front().forward)};
    }
    run->Finish(scene, start, monitor);
    return run;
}

// The camera's mode depends on `bus_`: it follows a bus, and without one, whether not asked for or
// not built, it is set 5 m above the spawn zone. With no zone either, it stays where it was
// created.
void TrafficScenario::Finish(Scene& scene, const std::optional<Pose>& busStart, bool monitor) {
    GameObject* camera = scene.CreateGameObject("MainCamera");
    camera->tag = "MainCamera";
    camera_ = camera;
    if (busStart) bus_ = CreateBus(scene, busStart->position, busStart->rotation);
    if (GameObject* bus = bus_.Get()) {
        camera->AddComponent<FollowCamera>()->target = &bus->transform();
    } else if (const OrvAiSpawnZone* zone = FindObjectOfType<OrvAiSpawnZone>()) {
        camera->transform().SetPosition(zone->transform().Position() + glm::vec3(0, 5, 0));
    }
    if (monitor)
        monitor_ = scene.CreateGameObject("TrafficMonitor")->AddComponent<TrafficMonitor>();
}

OrvRoadManager& TrafficScenario::Roads() const {
    return *roads_;
}

GameObject* TrafficScenario::Bus() const {
    return bus_.Get();
}

// Valid only for a run created with monitoring on; otherwise Finish leaves `monitor_` unset.
TrafficMonitor& TrafficScenario::Monitor() const {
    return *monitor_;
}

Transform& TrafficScenario::Camera() const {
    return camera_->transform();
}

// Takes the zone's points in their order wherever there is room, so it may place fewer than
// `count`. Gaps are kept to the bus and to cars placed in this same call; cars from earlier calls
// aren't looked at.
int TrafficScenario::PlaceCars(int count) {
    OrvAIPoolManager* pool = OrvAIPoolManager::GetInstance();
    OrvAiSpawnZone* zone = FindObjectOfType<OrvAiSpawnZone>();
    if (!pool || !zone) return 0;
    std::vector<glm::vec3> taken;
    if (GameObject* bus = bus_.Get()) taken.push_back(bus->transform().Position());
    int placed = 0;
    for (const OrvAiSpawnZone::SpawnPoint& point : zone->spawnPoints) {
        if (placed >= count) break;
        bool clear = true;
        for (std::size_t i = 0; i < taken.size() && clear; ++i) {
            // A bus, if there is one, is entry 0 and asks for 40 m; otherwise entry 0 is a car and
            // 12 m apply. A point 30 m away is refused beside the bus but accepted beside a car.
            const float gap = i == 0 && bus_ ? kPlacedBusGap : kPlacedCarGap;
            clear = glm::length(point.position - taken[i]) >= gap;
        }
        if (!clear) continue;
        GameObject* car = pool->GetItem();
        // An empty pool ends the search, while a car that can't join costs just this point.
        if (!car) break;
        if (!StartCar(*pool, *zone, *car, point.position, point.forward)) continue;
        taken.push_back(point.position);
        ++placed;
    }
    return placed;
}

// Draws a random street route and a random sample on it until `count` cars are placed or the tries
// run out: 30 cars get at most 600. A crowded spot or a failed start uses up a try.
int TrafficScenario::PlaceCarsOnLanes(int count) {
    OrvAIPoolManager* pool = OrvAIPoolManager::GetInstance();
    OrvAiSpawnZone* zone = FindObjectOfType<OrvAiSpawnZone>();
    OrvRoadManager& roads = *roads_;
    if (!pool || !zone) return 0;
    // Street routes, and how far along each the cars already put there are.
    std::vector<int> streets;
    for (int r = 0; r < roads.RouteCount(); ++r) {
        const OrvRoadManager::NavigationRoute& route = roads.Route(r);
        // More than 12 samples leave at least one place with 6 kept free at either end: of 13
        // samples, just index 6 remains.
        if (route.isAIEnabled && route.navigationType == OrvRoadManager::NavigationType::STREIGHT &&
            roads.Samples(route).size() > 2 * kLaneEndSamples)
            streets.push_back(r);
    }
    if (streets.empty()) return 0;
    // One list per route, so gaps are kept among cars on the same route; cars on neighbouring
    // lanes may stand side by side.
    std::vector<std::vector<int>> taken(static_cast<std::size_t>(roads.RouteCount()));
    // With no bus, this far-off point lets places pass the distance test.
    const glm::vec3 busAt = bus_ ? bus_->transform().Position() : glm::vec3(1e9f);
    int placed = 0;
    for (int attempt = 0; placed < count && attempt < count * kPlaceAttemptsPerCar; ++attempt) {
        const int r =
            streets[static_cast<std::size_t>(Random::Range(0, static_cast<int>(streets.size())))];
        const OrvRoadManager::CurveSamples samples = roads.Samples(roads.Route(r));
        // With 30 samples `last` is 23. At least six samples follow `at`, so reading `at + 1` for
        // the heading stays inside the curve.
        const int last = static_cast<int>(samples.size()) - 1 - kLaneEndSamples;
        const int at = Random::Range(kLaneEndSamples, last);
        std::vector<int>& here = taken[static_cast<std::size_t>(r)];
        const bool clear = std::none_of(here.begin(), here.end(), [&](int other) {
            return glm::length(samples[static_cast<std::size_t>(other)] -
                               samples[static_cast<std::size_t>(at)]) < kLaneGapMetres;
        });
        if (!clear || glm::length(samples[static_cast<std::size_t>(at)] - busAt) < kPlacedBusGap)
            continue;
        GameObject* car = pool->GetItem();
        if (!car) break;
        const glm::vec3 position = samples[static_cast<std::size_t>(at)];
        const glm::vec3 ahead = samples[static_cast<std::size_t>(at + 1)] - position;
        if (!StartCar(*pool, *zone, *car, position, ahead)) continue;
        here.push_back(at);
        ++placed;
    }
    return placed;
}

int TrafficScenario::ActiveCars() const {
    const AiControlManager* scheduler = AiControlManager::GetInstance();
    if (!scheduler) return 0;
    int active = 0;
    for (const ObjectPtr<VehicleAIControlHigh>& driver : scheduler->mVehicleAis) {
        // Goes by the scheduler's list; empty entries and the bus are left out.
        if (driver && !driver->gameObject()->CompareTag("Player")) ++active;
    }
    return active;
}

// Changes the zones' limit and nothing else; cars already driving aren't removed here.
void TrafficScenario::FreezeSpawning() {
    for (OrvAiSpawnZone* zone : FindObjectsOfType<OrvAiSpawnZone>())
        zone->maxCarCount = 0;
}
