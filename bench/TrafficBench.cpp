// The city's AI traffic beside SUMO on the same workload, in one run: a
// 10 x 10 grid of signalled junctions 100 m apart with two lanes each way,
// 100, 1,000 and 3,000 cars all driving from the first second (none pooled,
// none asleep), a 0.02 s step for 120 s of simulated time, one core (run it
// under taskset; SUMO inherits the pinning).
//
// Our side is the whole traffic system as the game runs it: the scheduler,
// the drivers, kinematic motion, the physics world with every car's body,
// the spawn zone, and the bus driving among the cars (the cars near it are
// physics vehicles). SUMO's side is bench/sumo_traffic.sh (Debian's sumo
// and sumo-tools). Both print car-updates per second (vehicle-steps over
// wall seconds), the cars' mean speed and the share of car-steps standing
// (below 0.1 m/s, SUMO's halting speed); the comparison then gives the
// ratio and our per-step cost per car, which must not grow with the count.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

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
constexpr float kSimulatedSeconds = 120.0f;
/// Junctions as `citybus gen-grid` makes them: lane exits 10 m from the centre.
constexpr float kCrossRangeMetres = 10.0f;
/// Green time of each way in SUMO's guessed signal plans, seconds.
constexpr float kSumoGreenSeconds = 42.0f;
/// The speed limit of SUMO's generated streets, m/s (50 km/h).
constexpr float kSumoSpeedLimitMps = 13.89f;
/// The share of crossroads SUMO's routes (shortest ways between 20 random
/// way points) go straight through; bench/sumo_traffic.sh prints it. Our
/// cars otherwise choose every way alike and turn two times in three.
constexpr float kSumoStraightShare = 0.69f;
/// SUMO counts a car as halting below this speed, m/s.
constexpr float kHaltingMps = 0.1f;

/// One side's figures.
struct Figures {
    double carUpdatesPerSecond = 0.0;
    double meanSpeedMps = 0.0;
    double standingShare = 0.0;
    double cars = 0.0;
    double physicsCars = 0.0;
    double microsPerCarStep = 0.0;
};
std::map<int, Figures> ours, sumo;

/// Both sides run 100, 1,000 and 3,000 cars once each, timed as they report.
void Workloads(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(1000)->Arg(3000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}

void BM_CitybusTraffic(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    Debug::SetConsoleLevel(LogType::Error);
    Engine engine(EngineOptions{1});
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    Scene& scene = SceneManager::CreateScene("Traffic");
    TrafficScenario::Options options;
    options.city.grid.size = kGridSize;
    options.city.grid.spacing = kGridSpacing;
    options.city.grid.lanes = 2;
    options.city.grid.lights = true;
    options.city.crossRange = kCrossRangeMetres;
    // SUMO's guessed signal plans: 42 s of green and 3 s of yellow each way.
    options.city.lightsChangeTime = kSumoGreenSeconds;
    // And its streets' speed limit, and its routes' way through crossroads.
    options.carTopSpeedMps = kSumoSpeedLimitMps;
    options.straightOnShare = kSumoStraightShare;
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
    if (traffic->PlaceCarsOnLanes(cars) != cars) {
        state.SkipWithError("the grid's lanes have no room for that many cars");
        return;
    }
    const int steps = static_cast<int>(kSimulatedSeconds / kStep + 0.5f);
    for (auto _ : state) {
        std::vector<glm::vec3> last;
        double carSteps = 0.0, speedSum = 0.0, standing = 0.0, physics = 0.0;
        double wall = 0.0;
        for (int step = 0; step < steps; ++step) {
            const auto start = std::chrono::steady_clock::now();
            engine.Frame(kStep);
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Measured outside the timing: how far each car moved this step.
            const auto& drivers = AiControlManager::GetInstance()->mVehicleAis;
            last.resize(drivers.size(), glm::vec3(0.0f));
            for (std::size_t i = 0; i < drivers.size(); ++i) {
                const VehicleAIControlHigh* driver = drivers[i].Get();
                if (!driver || driver->gameObject()->CompareTag("Player")) continue;
                const glm::vec3 at = driver->transform().Position();
                const float mps =
                    step == 0 ? 0.0f
                              : glm::length(glm::vec2(at.x - last[i].x, at.z - last[i].z)) / kStep;
                last[i] = at;
                carSteps += 1.0;
                speedSum += mps;
                standing += mps < kHaltingMps ? 1.0 : 0.0;
                physics += driver->inPlayerRange ? 1.0 : 0.0;
            }
        }
        state.SetIterationTime(wall);
        Figures& f = ours[cars];
        f.carUpdatesPerSecond = carSteps / wall;
        f.meanSpeedMps = speedSum / carSteps;
        f.standingShare = standing / carSteps;
        f.cars = carSteps / steps;
        f.physicsCars = physics / steps;
        f.microsPerCarStep = wall * 1e6 / carSteps;
        state.counters["cars"] = f.cars;
        state.counters["physics_cars"] = f.physicsCars;
        state.counters["car_updates_per_s"] = f.carUpdatesPerSecond;
        state.counters["mean_speed_mps"] = f.meanSpeedMps;
        state.counters["standing_share"] = f.standingShare;
    }
}
BENCHMARK(BM_CitybusTraffic)->Apply(Workloads);

std::string SumoScript() {
    return (std::filesystem::path(CITYBUS_BENCH_DIR) / "sumo_traffic.sh").string();
}

void BM_SumoTraffic(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    const std::string command = SumoScript() + " " + std::to_string(cars) + " " +
                                std::to_string(static_cast<int>(kSimulatedSeconds)) + " 2>&1";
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
        int loaded = 0;
        double vehicleSteps = 0.0, seconds = 0.0, speed = 0.0, halting = 0.0, straight = 0.0;
        if (status != 0 ||
            std::sscanf(output.c_str(),
                        "sumo cars=%d vehicle_steps=%lf seconds=%lf mean_speed=%lf halting=%lf "
                        "straight=%lf",
                        &loaded, &vehicleSteps, &seconds, &speed, &halting, &straight) != 6 ||
            seconds <= 0.0) {
            state.SkipWithError(("SUMO did not run: " + output).c_str());
            return;
        }
        state.SetIterationTime(seconds);
        Figures& f = sumo[cars];
        f.carUpdatesPerSecond = vehicleSteps / seconds;
        f.meanSpeedMps = speed;
        f.standingShare = halting;
        f.cars = loaded;
        f.microsPerCarStep = seconds * 1e6 / vehicleSteps;
        state.counters["cars"] = loaded;
        state.counters["car_updates_per_s"] = f.carUpdatesPerSecond;
        state.counters["mean_speed_mps"] = speed;
        state.counters["standing_share"] = halting;
        state.counters["straight_share"] = straight;
    }
}
BENCHMARK(BM_SumoTraffic)->Apply(Workloads);

void PrintComparison() {
    if (ours.empty()) return;
    std::printf("\ntraffic beside SUMO (10 x 10 grid, two lanes, lights, 0.02 s, %.0f s):\n",
                static_cast<double>(kSimulatedSeconds));
    std::printf("%6s | %-52s | %-36s | %s\n", "cars", "citybus: updates/s, mean speed, standing",
                "SUMO: updates/s, mean speed, halting", "ratio");
    const double firstCost = ours.begin()->second.microsPerCarStep;
    for (const auto& [cars, mine] : ours) {
        const auto theirs = sumo.find(cars);
        std::printf("%6d | %9.0f %5.2f m/s %5.1f%% (%.0f physics, %.0f kinematic) | ", cars,
                    mine.carUpdatesPerSecond, mine.meanSpeedMps, 100.0 * mine.standingShare,
                    mine.physicsCars, mine.cars - mine.physicsCars);
        if (theirs == sumo.end()) {
            std::printf("%-36s | -\n", "not run");
            continue;
        }
        const Figures& s = theirs->second;
        const bool counts = mine.standingShare <= s.standingShare + 0.10;
        std::printf("%9.0f %5.2f m/s %5.1f%%        | %.2fx%s\n", s.carUpdatesPerSecond,
                    s.meanSpeedMps, 100.0 * s.standingShare,
                    mine.carUpdatesPerSecond / s.carUpdatesPerSecond,
                    counts ? "" : " (does not count: our cars stand over 10 points more)");
    }
    std::printf("citybus cost per car and step:");
    for (const auto& [cars, mine] : ours)
        std::printf("  %d cars %.2f us (%.2fx)", cars, mine.microsPerCarStep,
                    mine.microsPerCarStep / firstCost);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    Debug::SetConsoleLevel(LogType::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::ConsoleReporter reporter(isatty(fileno(stdout))
                                            ? benchmark::ConsoleReporter::OO_ColorTabular
                                            : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintComparison();
    benchmark::Shutdown();
    return 0;
}
