// citybus traffic: a headless traffic run on a grid city, with its figures.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "../CommandRegistry.h"
#include "../SeedValidator.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "roads/TrafficMonitor.h"
#include "roads/TrafficScenario.h"
#include "services/autopilot/DriveScene.h"

namespace {

/// Farther than any grid reaches, metres.
constexpr float kNeverDespawnMetres = 1e6f;

// What the command line sets for one run. When city is given, RunTraffic uses only it, seed and
// minutes; the other fields describe the grid.
struct TrafficOptions {
    int size = 6;
    float spacing = 100.0f;
    int cars = 40;
    float minutes = 10.0f;
    std::uint64_t seed = 1;
    bool bus = true;
    int lanes = 1;
    bool leftTurns = true;
    float green = 10.0f;
    float crossRange = 16.0f;
    /// An authored city instead of a grid (a name under content/cities or a path).
    std::string city;
};

// Shared by the parser, which stores into it, and the callback, which reads it; being static, it
// outlives the registration lambda that binds the options to it.
TrafficOptions& Options() {
    static TrafficOptions options;
    return options;
}

// Builds a scenario on either an authored city or a generated grid, runs it for a fixed number of
// frames and turns the monitor's counts into the exit status: 0 for a run without faults, 1 for
// faults or a failed set-up.
int RunTraffic(const TrafficOptions& options) {
    // Set before the engine is built, so that ordinary log lines of the set-up do not mix with the
    // printed figures.
    Debug::SetConsoleLevel(LogType::Warning);
    EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    Engine engine(engineOptions);
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    Scene& scene = SceneManager::CreateScene("Traffic");
    std::string error;
    // Declared after the engine, so it is destroyed before it: locals go in reverse order. Stays
    // null when creation fails, with the reason in error.
    std::unique_ptr<TrafficScenario> scenario;
    std::string what;
    if (!options.city.empty()) {
        const std::string path = DriveScene::CityPath(options.city);
        if (path.empty()) {
            std::fprintf(stderr, "citybus traffic: no city \"%s\"\n", options.city.c_str());
            return 1;
        }
        scenario = TrafficScenario::CreateForCity(scene, path, true, error);
        // The car count comes from the built scenario, since --cars has no say in an authored
        // city. Guarded because scenario may be null here; the shared test below reports that.
        if (scenario) what = options.city + ", " + std::to_string(scenario->Built().cars) + " cars";
    } else {
        TrafficScenario::Options run;
        run.city.grid.size = options.size;
        run.city.grid.spacing = options.spacing;
        run.city.grid.lanes = options.lanes;
        run.city.grid.lights = true;
        run.city.leftTurns = options.leftTurns;
        run.city.lightsChangeTime = options.green;
        run.city.crossRange = options.crossRange;
        run.city.maxCarCount = options.cars;
        // Rounds up, so that four times this number is never below the cars asked for: 40 gives
        // 10, 41 gives 11 and 1 gives 1. maxCarCount still holds the exact number.
        run.city.carsPerTemplate = (options.cars + 3) / 4;
        // Cars leave the city only where a road ends, and come back through
        // the zone; none is taken off for being far from the camera.
        run.city.despawnDistance = kNeverDespawnMetres;
        run.bus = options.bus;
        scenario = TrafficScenario::Create(scene, run, error);
        // Every car drives from the start.
        if (scenario) scenario->PlaceCarsOnLanes(options.cars);
        what = std::to_string(options.size) + " x " + std::to_string(options.size) + " grid, " +
               std::to_string(options.cars) + " cars";
    }
    // Both ways of building end here, so a failure of either prints its error once and nothing is
    // simulated.
    if (!scenario) {
        std::fprintf(stderr, "citybus traffic: %s\n", error.c_str());
        return 1;
    }
    // 50 frames a second, matching the 0.02 s step below; change one and the other must follow.
    // The default 10 minutes make 30000 frames, and the option's limit of 600 minutes makes
    // 1800000, well within an int.
    const int frames = static_cast<int>(options.minutes * 60.0f * 50.0f);
    engine.RunFrames(frames, 0.02f);
    // The summary goes to standard output before the verdict, so a failing run shows its figures
    // too; the fault line goes to standard error.
    std::printf("citybus traffic: %s, %.1f simulated minutes\n%s", what.c_str(),
                static_cast<double>(options.minutes), scenario->Monitor().Summary().c_str());
    // A jam that never clears, a collision or a red light run is a fault.
    const TrafficMonitor::Report& report = scenario->Monitor().GetReport();
    // A single fault of any kind is enough to fail: no stuck cars and no red lights but one
    // collision still returns 1.
    if (report.stuckCars == 0 && report.collisions == 0 && report.redLightRuns == 0) return 0;
    std::fprintf(stderr,
                 "citybus traffic: faults: %d cars stuck for more than %.0f s, %d collisions, "
                 "%d red lights run\n",
                 report.stuckCars, static_cast<double>(scenario->Monitor().stuckSeconds),
                 report.collisions, report.redLightRuns);
    return 1;
}

CommandRegistration trafficCommand{[](CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand(
        "traffic",
        "Run the AI traffic headless on a grid city (or an authored one) and count its faults; "
        "exits 1 when a car stood stuck for over a minute, two cars touched or a car ran a red "
        "light");
    TrafficOptions& options = Options();
    command->add_option("--size", options.size, "Junctions per side")->check(CLI::Range(2, 50));
    command->add_option("--spacing", options.spacing, "Metres between junctions")
        ->check(CLI::Range(40.0f, 1000.0f));
    command->add_option("--cars", options.cars, "Cars in the pool and the zone")
        ->check(CLI::Range(1, 2000));
    command->add_option("--minutes", options.minutes, "Simulated minutes")
        ->check(CLI::Range(0.1f, 600.0f));
    command->add_option("--seed", options.seed, "Seed of the game's random numbers")
        ->check(SeedValidator());
    // The leading "!" makes this a negated flag: giving --no-bus stores false in bus, and leaving
    // it out keeps the default true. --no-left-turns below works the same way.
    command->add_flag("!--no-bus", options.bus, "Leave the bus out");
    command->add_option("--lanes", options.lanes, "Lanes each way on the grid")
        ->check(CLI::Range(1, 2));
    command->add_option("--green", options.green, "Seconds of green each way at the grid's lights")
        ->check(CLI::Range(2.0f, 120.0f));
    command
        ->add_option("--cross-range", options.crossRange,
                     "Metres from a grid junction's centre to its lane exits")
        ->check(CLI::Range(6.0f, 30.0f));
    command->add_flag("!--no-left-turns", options.leftTurns,
                      "Cars on the grid turn only right or go straight at junctions");
    command->add_option("--city", options.city,
                        "An authored city (name or file) instead of the grid, with its own "
                        "traffic");
    // Runs during parsing, once this subcommand's options have been stored and checked, and hands
    // the status back through the caller's exitCode.
    command->callback([&exitCode] { exitCode = RunTraffic(Options()); });
}};

}  // namespace
