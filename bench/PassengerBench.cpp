// Passengers' per-frame cost (each walker probes 1 m ahead with a ray and
// steps along its segment) and the route search inside a long bus.
#include <benchmark/benchmark.h>

#include "busline/BusNPC.h"
#include "busline/BusNPCManager.h"
#include "busline/PassengerPrefabs.h"
#include "core/ProjectSettings.h"
#include "hubs/GameEvents.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "scenes/GameScenes.h"
#include "support/BenchMain.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/BusPathPoints.h"
#include "vehicle/BusSeatPoint.h"
#include "vehicle/Vehicle.h"

namespace {

// Times two separate pieces of passenger work. The first benchmark fills the manager's normal
// pool, marks those passengers active, raises the bus stop events and then times whole engine
// frames. The second runs no frames: it links a chain of aisle points and seats by hand and times
// only the path query between the last seat and the door. Both create their Engine and scene
// before any object and keep this setup outside the timed loop.
GameObject* At(Transform& parent, const char* name, const glm::vec3& position) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetLocalPosition(position);
    return object;
}

void BM_FrameWithWalkingPassengers(benchmark::State& state) {
    Engine engine;
    SceneManager::CreateScene("Bench");
    ProjectSettings::Apply();
    GameScenes::BuildStart();
    const int count = static_cast<int>(state.range(0));
    GameObject* bus = GameObject::Create("Bus");
    Vehicle* vehicle = bus->AddComponent<Vehicle>();
    // A door far away: the walkers never arrive while the benchmark runs.
    auto* door = At(bus->transform(), "Door", {0.0f, 0.0f, 1.0e6f})->AddComponent<BusDoorPoint>();
    door->isOpen = true;
    vehicle->doors = {door};
    PassengerPrefabs::Pools pools;
    // Only normal passengers are requested, so the loop over normalPool covers the whole workload.
    pools.normal = count;
    pools.elderly = 0;
    pools.wheelchair = 0;
    auto* manager = PassengerPrefabs::BuildManager(pools)->GetComponent<BusNPCManager>();
    int placed = 0;
    for (const auto& npc : manager->normalPool) {
        npc->IsInUse = true;
        npc->_isActive = true;
        // The postfix increment puts the first walker at x = 0 and each next one 2 m further; with
        // 20 walkers the last stands at x = 38.
        npc->transform().SetPosition({2.0f * static_cast<float>(placed++), 0.0f, 0.0f});
        npc->gameObject()->SetActive(true);
    }
    GameEvents::GetInstance()->VehicleEnterBusStop(vehicle);
    GameEvents::GetInstance()->PassengersExitEnd();
    // One untimed frame keeps the work of the first frame after the events out of the measurement.
    engine.Frame(0.02f);
    for (auto _ : state)
        engine.Frame(0.02f);
    // An item is one passenger for one frame: 1,000 iterations with 20 walkers count as 20,000
    // items.
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["walkers"] = count;
}
BENCHMARK(BM_FrameWithWalkingPassengers)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_RouteToTheFarthestSeat(benchmark::State& state) {
    Engine engine;
    SceneManager::CreateScene("Bench");
    GameObject* body = GameObject::Create("Body");
    body->AddComponent<Rigidbody>()->SetKinematic(true);
    const int points = static_cast<int>(state.range(0));
    std::vector<BusPathPoints*> aisle;
    // All the points must exist before the linking loop, because point i also links forward to
    // point i + 1.
    for (int i = 0; i < points; ++i)
        aisle.push_back(At(body->transform(), "Point", {0.0f, 0.0f, 1.0f * static_cast<float>(i)})
                            ->AddComponent<BusPathPoints>());
    BusSeatPoint* last = nullptr;
    for (int i = 0; i < points; ++i) {
        if (i > 0)
            aisle[static_cast<std::size_t>(i)]->pathPointsData.push_back(
                aisle[static_cast<std::size_t>(i - 1)]);
        if (i + 1 < points)
            aisle[static_cast<std::size_t>(i)]->pathPointsData.push_back(
                aisle[static_cast<std::size_t>(i + 1)]);
        for (float side : {-0.7f, 0.7f}) {
            // Overwritten on every pass, so it ends as the x = 0.7 seat of the last row, at z = 17
            // for 18 points. With no points it would stay null.
            last = At(body->transform(), "Seat", {side, 0.0f, 1.0f * static_cast<float>(i)})
                       ->AddComponent<BusSeatPoint>();
            aisle[static_cast<std::size_t>(i)]->seatPointsData.push_back(last);
        }
    }
    auto* door = At(body->transform(), "Door", {1.3f, 0.0f, 0.0f})->AddComponent<BusDoorPoint>();
    // The door joins the aisle at its first point, which puts the whole chain between it and the
    // last seat.
    door->pathPointData = aisle.front();
    for (auto _ : state)
        benchmark::DoNotOptimize(last->GetPath(*door, false).size());
    state.counters["points"] = points;
}
BENCHMARK(BM_RouteToTheFarthestSeat)->Arg(18)->Arg(64);

}  // namespace

int main(int argc, char** argv) {
    return BenchMain(argc, argv);
}
