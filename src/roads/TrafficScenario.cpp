/*
 * Sets up and manages a headless traffic run in a scene. Create works in a fixed order: layers, a
 * generated city, baked roads, crossings, traffic, ground, and last the bus and camera, because
 * later steps read what earlier ones made. The bus starts on a spawn point of the zone that the
 * traffic step built, and its driver needs the baked roads to find a first point. Afterwards
 * PlaceCars puts pooled cars on the roads, ActiveCars counts them through the scheduler, and
 * FreezeSpawning sets the zones' limit to zero.
 */
#include "roads/TrafficScenario.h"

#include "platform/math/Rotations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Scene.h"
#include "platform/vehicle/AiCarController.h"
#include "platform/vehicle/VehicleFactory.h"
#include "roads/AiControlManager.h"
#include "roads/CityBakePipeline.h"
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

// Walks the whole subtree by recursion. A negative layer means the name is unknown, so the layers
// stay as they are while the tag is still set.
void SetLayerAndTag(GameObject& object, int layer, const char* tag) {
    if (layer >= 0) object.layer = layer;
    object.tag = tag;
    for (int i = 0; i < object.ChildCount(); ++i)
        SetLayerAndTag(*object.Child(i), layer, tag);
}

// The box is 1 m thick with its centre at -0.5, which puts its top at height 0. A grid of size 5
// with 100 m spacing spans 400 m, so the centre lies at 200 and the 800 m box covers -200 to 600
// on both axes.
void CreateGround(Scene& scene, const GridTrafficGenerator::Options& o) {
    const float extent = static_cast<float>(o.grid.size - 1) * o.grid.spacing;
    GameObject* ground = scene.CreateGameObject("Ground");
    ground->transform().SetPosition(glm::vec3(extent * 0.5f, -0.5f, extent * 0.5f));
    if (const int layer = Layers::NameToLayer("Ground"); layer >= 0) ground->layer = layer;
    ground->tag = "Ground";
    ground->AddComponent<BoxCollider>()->SetSize(
        glm::vec3(extent + 2 * kGroundMargin, 1.0f, extent + 2 * kGroundMargin));
}

GameObject* CreateBus(Scene& scene, const OrvAiSpawnZone::SpawnPoint& start) {
    GameObject* bus = VehicleFactory::BuildFromContent("vehicles/citybus12", scene, start.position,
                                                       Rotations::LookRotation(start.forward));
    // Create still succeeds without a bus; the camera is then placed above the zone instead.
    if (!bus) return nullptr;
    bus->name = "Bus";
    bus->AddComponent<AiCarController>()->topSpeed = kBusTopSpeed;
    bus->AddComponent<Vehicle>();
    auto* driver = bus->AddComponent<VehicleAIControlHigh>();
    // The fan looks out from the 12 m bus's front.
    driver->raycastArcCenter = glm::vec3(0.0f, 0.8f, 5.2f);
    // These two set the length of the fan's rays: 3 m at standstill, 8 m at top speed and 5.5 m
    // halfway.
    driver->breakDistance = 3.0f;
    driver->slowDownDistance = 8.0f;
    driver->collisionDetectionMask = LayerMask{Layers::GetMask({"NPC"})};
    // The stand-in drives itself along the lanes (kinematic), so it keeps to
    // them as a careful player would; the cars around it are physics cars.
    driver->physicsActivationDistance = 0.0f;
    SetLayerAndTag(*bus, Layers::NameToLayer("Player"), "Player");
    // Activation comes last, because the driver looks up the AiCarController added above and takes
    // the road point nearest to where the bus stands.
    driver->SetActive(true);
    return bus;
}

}  // namespace

// The heading is flattened so that a slope does not tilt the camera. A bus at the origin facing +Z
// puts it at (0, 5, -10); a heading straight up or down falls back to +Z.
void TrafficScenario::FollowCamera::LateUpdate() {
    if (!target) return;
    const glm::vec3 forward = target->Forward();
    const glm::vec3 flat = glm::length(glm::vec2(forward.x, forward.z)) > 0.0f
                               ? glm::normalize(glm::vec3(forward.x, 0.0f, forward.z))
                               : glm::vec3(0.0f, 0.0f, 1.0f);
    transform().SetPositionAndRotation(
        target->Position() - flat * kCameraBehind + glm::vec3(0.0f, kCameraAbove, 0.0f),
        Rotations::LookRotation(flat));
}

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
    if (!TrafficSceneBuilder::CreateTrafficForCity(scene, city, city.name, error)) return nullptr;
    CreateGround(scene, options.city);

    auto run = std::make_unique<TrafficScenario>();
    run->roads_ = &roads;
    GameObject* camera = scene.CreateGameObject("MainCamera");
    camera->tag = "MainCamera";
    run->camera_ = camera;
    const OrvAiSpawnZone* zone = FindObjectOfType<OrvAiSpawnZone>();
    if (options.bus && zone && !zone->spawnPoints.empty()) {
        // The remainder keeps the index inside the list: with 12 spawn points, index 14 starts the
        // bus at point 2. The list was checked to be non-empty, so the division is defined.
        const std::size_t start =
            static_cast<std::size_t>(options.busSpawnPoint) % zone->spawnPoints.size();
        run->bus_ = CreateBus(scene, zone->spawnPoints[start]);
    }
    if (GameObject* bus = run->bus_.Get()) {
        camera->AddComponent<FollowCamera>()->target = &bus->transform();
    } else if (zone) {
        camera->transform().SetPosition(zone->transform().Position() + glm::vec3(0, 5, 0));
    }
    if (options.monitor)
        run->monitor_ = scene.CreateGameObject("TrafficMonitor")->AddComponent<TrafficMonitor>();
    return run;
}

OrvRoadManager& TrafficScenario::Roads() const {
    return *roads_;
}

GameObject* TrafficScenario::Bus() const {
    return bus_.Get();
}

TrafficMonitor& TrafficScenario::Monitor() const {
    return *monitor_;
}

Transform& TrafficScenario::Camera() const {
    return camera_->transform();
}

// Walks the spawn points in list order and uses those clear of the bus and of the cars placed by
// this call. With points at 0, 8 and 16 m along a road, the second is skipped and the third is
// used. The result falls short of count when clear points or pooled cars run out.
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
            // With a bus present its position is entry 0, which gets the wider gap.
            const float gap = i == 0 && bus_ ? kPlacedBusGap : kPlacedCarGap;
            clear = glm::length(point.position - taken[i]) >= gap;
        }
        if (!clear) continue;
        GameObject* car = pool->GetItem();
        if (!car) break;
        // The pose must be set before activation, since the driver picks its first road point from
        // the car's position.
        car->transform().SetPositionAndRotation(point.position,
                                                Rotations::LookRotation(point.forward));
        auto* driver = car->GetComponent<VehicleAIControlHigh>();
        if (driver) driver->SetActive(true);
        // A driver that finds no road point stays inactive. The car then goes back to the pool and
        // its position is not entered in taken.
        if (!driver || !driver->mIsActive) {
            pool->SetItem(car);
            continue;
        }
        zone->mSpawnedVehicles.emplace_back(car);
        taken.push_back(point.position);
        ++placed;
    }
    return placed;
}

// Drivers enter mVehicleAis on activation and leave it on deactivation. The bus is logged there
// too and is told apart by the tag CreateBus gave it.
int TrafficScenario::ActiveCars() const {
    const AiControlManager* scheduler = AiControlManager::GetInstance();
    if (!scheduler) return 0;
    int active = 0;
    for (const ObjectPtr<VehicleAIControlHigh>& driver : scheduler->mVehicleAis) {
        if (driver && !driver->gameObject()->CompareTag("Player")) ++active;
    }
    return active;
}

// PlaceCars does not read maxCarCount, so it can still add cars after this call.
void TrafficScenario::FreezeSpawning() {
    for (OrvAiSpawnZone* zone : FindObjectsOfType<OrvAiSpawnZone>())
        zone->maxCarCount = 0;
}
