// The city's AI traffic, one physics step at a time, beside SUMO on the same
// grid: 10 x 10 signalled junctions 100 m apart, 30, 100 and 300 cars, a
// 0.02 s step. Our side: the whole traffic system (scheduler, drivers,
// kinematic motion, physics world with the cars' bodies, zones) with the
// bus driving among the cars, most of which are far from it and kinematic.
// SUMO's side runs bench/sumo_traffic.sh (Debian's `sumo` and
// `netgenerate`) and reports its own vehicle updates per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "roads/AiControlManager.h"
#include "roads/TrafficScenario.h"
#include "roads/VehicleAIControlHigh.h"

namespace {

constexpr int kGridSize = 10;
constexpr float kGridSpacing = 100.0f;
constexpr float kStep = 0.02f;
/// Frames run before measuring, so every car is on its way.
constexpr int kWarmUpFrames = 250;
/// SUMO simulates this many steps per measurement.
constexpr int kSumoSteps = 3000;

void BM_TrafficStep(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    Debug::SetConsoleLevel(LogType::Error);
    Engine engine;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    Scene& scene = SceneManager::CreateScene("Traffic");
    TrafficScenario::Options options;
    options.city.grid.size = kGridSize;
    options.city.grid.spacing = kGridSpacing;
    options.city.grid.lights = true;
    options.city.carsPerTemplate = cars / 4 + 1;
    options.city.maxCarCount = 0;
    options.city.despawnDistance = 1e6f;
    // No dead ends, so the number of cars holds; no monitor, it is not traffic.
    options.city.cornerStubLength = 0.0f;
    options.monitor = false;
    std::string error;
    const std::unique_ptr<TrafficScenario> traffic = TrafficScenario::Create(scene, options, error);
    if (!traffic) {
        state.SkipWithError(error.c_str());
        return;
    }
    traffic->FreezeSpawning();
    if (traffic->PlaceCars(cars) != cars) {
        state.SkipWithError("the grid has too few free spawn points");
        return;
    }
    engine.RunFrames(kWarmUpFrames, kStep);
    double physicsCars = 0.0;
    for (auto _ : state) {
        engine.Frame(kStep);
        for (const auto& driver : AiControlManager::GetInstance()->mVehicleAis)
            physicsCars += driver && driver->inPlayerRange ? 1.0 : 0.0;
    }
    const int active = traffic->ActiveCars();
    state.counters["cars"] = active;
    state.counters["physics_cars"] = physicsCars / static_cast<double>(state.iterations());
    state.counters["car_updates_per_s"] = benchmark::Counter(
        static_cast<double>(active), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TrafficStep)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

std::string SumoScript() {
    return (std::filesystem::path(__FILE__).parent_path() / "sumo_traffic.sh").string();
}

void BM_SumoStep(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    const std::string command =
        SumoScript() + " " + std::to_string(cars) + " " + std::to_string(kGridSize) + " " +
        std::to_string(static_cast<int>(kGridSpacing)) + " " + std::to_string(kSumoSteps) + " 2>&1";
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            state.SkipWithError("cannot run bench/sumo_traffic.sh");
            return;
        }
        char line[512] = {};
        std::string output;
        while (std::fgets(line, sizeof line, pipe))
            output += line;
        const int status = pclose(pipe);
        int running = 0, steps = 0;
        double seconds = 0.0, ups = 0.0;
        if (status != 0 || std::sscanf(output.c_str(), "sumo cars=%d steps=%d seconds=%lf ups=%lf",
                                       &running, &steps, &seconds, &ups) != 4) {
            state.SkipWithError(("SUMO did not run: " + output).c_str());
            return;
        }
        // SUMO times itself to 10 ms; its step time follows from its own rate.
        state.SetIterationTime(ups > 0.0 ? running / ups : seconds / steps);
        state.counters["cars"] = running;
        state.counters["car_updates_per_s"] = ups;
    }
}
BENCHMARK(BM_SumoStep)
    ->Arg(30)
    ->Arg(100)
    ->Arg(300)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
