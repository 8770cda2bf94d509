// The route map's traffic at scale: a generated intercity road of two lanes
// each way, 30 km long with a junction every 100 m, 500 route-map cars
// (VehicleAIControl) placed as the bake places them, and a bus standing
// beside the road half way along. One engine frame (0.02 s: the cars'
// routines, their rays and the physics world) is timed, after 5 s of
// driving so every car is in its tier, for one simulated minute.
//
//   Tiers:       the game's distances (physics within 90 m of the bus,
//                kinematic to 400 m, coarse steps beyond).
//   AllPhysics:  every car a physics car driven through its wheels, what
//                the tiers save.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/SceneManager.h"
#include "platform/services/MachineServices.h"
#include "roads/CityBakePipeline.h"
#include "roads/CityFile.h"
#include "roads/OrvAIPoolManager.h"
#include "roads/OrvRoadManager.h"
#include "roads/RoadSceneBuilder.h"
#include "roads/RouteMapSpawner.h"
#include "roads/RouteMapTraffic.h"
#include "roads/VehicleAIControl.h"
#include "roads/detail/TrafficHooks.h"
#include "vehicle/Vehicle.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kCars = 500;
constexpr int kJunctions = 301;
/// Frames timed, the same for both ways: one simulated minute. (Timed for
/// as long as the library likes, the cheap way would run on for a quarter
/// of an hour of road and time cars gone off it.)
constexpr int kTimedFrames = 3000;
constexpr float kSpacing = 100.0f;

CityFile::City Road() {
    CityFile::City city;
    city.name = "bench-route-map";
    city.roadManager.isRouteMap = true;
    city.roadManager.numOfCars = kCars;
    city.roadManager.carPerfabs = {"vehicles/traffic/compact", "vehicles/traffic/sedan"};
    for (int i = 0; i < kJunctions; ++i) {
        CityFile::Node node;
        node.name = "K" + std::to_string(i);
        node.position = glm::vec3(i * kSpacing, 0.0f, 0.0f);
        node.offset = 1.8f;
        node.crossRange = 18.0f;
        node.canTurnOverCrossroad = true;
        if (i > 0) node.connectedNodes.push_back("K" + std::to_string(i - 1));
        if (i + 1 < kJunctions) node.connectedNodes.push_back("K" + std::to_string(i + 1));
        city.nodes.push_back(node);
        if (i > 0) {
            CityFile::Street street;
            street.nodes[0] = "K" + std::to_string(i - 1);
            street.nodes[1] = node.name;
            street.linesNumber = 2;
            city.streets.push_back(street);
        }
    }
    return city;
}

struct World {
    std::unique_ptr<Engine> engine;
    int cars = 0;
};

World Build(bool allPhysics) {
    World world;
    // The cars read the player's settings (their engines' volume).
    MachineServices::UseHeadless();
    world.engine = std::make_unique<Engine>();
    world.engine->AddSystem(std::make_unique<PhysicsWorld>());
    TrafficDetail::EnsureProjectLayers();
    Scene& scene = SceneManager::CreateScene("Route map");
    const CityFile::City city = Road();
    OrvRoadManager& roads = RoadSceneBuilder::CreateRoadManager(scene, city);
    CityBakePipeline::BakeUntilStable(roads);
    GameObject::Create("AIPool")->AddComponent<OrvAIPoolManager>();
    GameObject* ground = GameObject::Create("Ground");
    ground->layer = Layers::NameToLayer("Ground");
    ground->transform().SetPosition({kJunctions * kSpacing / 2, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({kJunctions * kSpacing + 400, 1, 400});
    GameObject* bus = GameObject::Create("Bus");
    bus->tag = "Player";
    bus->AddComponent<Vehicle>();
    bus->AddComponent<BoxCollider>()->SetSize({2.5f, 3, 12});
    bus->AddComponent<Rigidbody>()->SetKinematic(true);
    bus->transform().SetPosition({kJunctions * kSpacing / 2, 0, 20});
    world.cars = static_cast<int>(RouteMapTraffic::GenerateCarsOnRoad(roads, true).size());
    // As in the game: cars that reach the road's end come back at its entries.
    GameObject::Create("RouteMapSpawner")->AddComponent<RouteMapSpawner>();
    if (allPhysics) {
        for (VehicleAIControl* car : FindObjectsOfType<VehicleAIControl>())
            car->physicsDistance = car->nearDistance = 1e9f;
    }
    world.engine->RunFrames(static_cast<int>(5.0f / kStep), kStep);
    return world;
}

void Run(benchmark::State& state, bool allPhysics) {
    Debug::SetConsoleLevel(LogType::Error);
    World world = Build(allPhysics);
    for (auto _ : state)
        world.engine->RunFrames(1, kStep);
    int physics = 0, near = 0, driving = 0;
    for (VehicleAIControl* car : FindObjectsOfType<VehicleAIControl>()) {
        if (!car->isActive) continue;
        ++driving;
        physics += car->isVisible ? 1 : 0;
        near += car->areMeshesVisible ? 1 : 0;
    }
    state.counters["cars"] = world.cars;
    state.counters["driving"] = driving;
    state.counters["physics"] = physics;
    state.counters["within400m"] = near;
    state.counters["us_per_car_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * world.cars,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Tiers(benchmark::State& state) {
    Run(state, false);
}
void AllPhysics(benchmark::State& state) {
    Run(state, true);
}

}  // namespace

BENCHMARK(Tiers)->Unit(benchmark::kMillisecond)->Iterations(kTimedFrames);
BENCHMARK(AllPhysics)->Unit(benchmark::kMillisecond)->Iterations(kTimedFrames);

BENCHMARK_MAIN();
