// The player's bus: building it from its model, and one second of driving
// with every part of the bus (input, governor, stop logic, animations) on.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "core/ProjectSettings.h"
#include "hubs/GameEvents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "scenes/BusPrefab.h"
#include "scenes/GameScenes.h"
#include "vehicle/BusModel.h"
#include "vehicle/MobileCarController.h"
#include "vehicle/Vehicle.h"

namespace {

/// An Engine with physics, the event hubs and a flat road.
struct Road {
    Road() {
        engine = std::make_unique<Engine>();
        engine->AddSystem(std::make_unique<PhysicsWorld>());
        ProjectSettings::Apply();
        SceneManager::CreateScene("Road");
        GameScenes::BuildStart();
        GameObject* ground = GameObject::Create("Ground");
        ground->tag = "Ground";
        // The 1-high ground box sits half its height below zero, so a box centred on its object
        // has its top face at y = 0.
        ground->transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<BoxCollider>()->SetSize(glm::vec3(4000.0f, 1.0f, 4000.0f));
    }
    std::unique_ptr<Engine> engine;
};

// A failed load is logged and answered with a default-constructed model, so the benchmark carries
// on; look for the logged error before relying on a timing.
BusModel LoadModel(const char* path) {
    std::string error;
    std::optional<BusModel> model = BusModel::Load(path, error);
    if (!model) Debug::LogError(error);
    return model.value_or(BusModel{});
}

void BM_BuildArticulatedBus(benchmark::State& state) {
    Road road;
    // Loaded once ahead of the loop, so reading the model stays out of the build time.
    const BusModel model = LoadModel("buses/bus4");
    for (auto _ : state) {
        GameObject* bus = BusPrefab::Build(model);
        benchmark::DoNotOptimize(bus);
        // Removing the bus and running a frame are untimed; without the removal, buses would pile
        // up in the scene from one iteration to the next.
        state.PauseTiming();
        GameObject::Destroy(bus);
        road.engine->RunFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildArticulatedBus)->Unit(benchmark::kMicrosecond);

void BM_DriveBusOneSecond(benchmark::State& state) {
    Road road;
    GameObject* root = BusPrefab::Build(LoadModel("buses/bus3"));
    Vehicle* bus = root->GetComponent<Vehicle>();
    road.engine->RunFrames(25);
    GameEvents::GetInstance()->VehicleSelected(bus);
    bus->Activate();
    // Set once, before timing starts. The loop never puts the bus back, so an iteration drives on
    // from where the last one ended, and "z" depends on how many iterations ran.
    bus->vehicleCtrl->setThrottle();
    for (auto _ : state)
        road.engine->RunFrames(50, 0.02f);
    state.counters["z"] = bus->transform().Position().z;
    // Items are frames: 50 steps of 0.02 s make the one second, so 10 iterations count 500 items.
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_DriveBusOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
