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

namespace {

struct TrafficOptions {
    int size = 6;
    float spacing = 100.0f;
    int cars = 40;
    float minutes = 10.0f;
    std::uint64_t seed = 1;
    bool bus = true;
};

TrafficOptions& Options() {
    static TrafficOptions options;
    return options;
}

int RunTraffic(const TrafficOptions& options) {
    Debug::SetConsoleLevel(LogType::Warning);
    EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    Engine engine(engineOptions);
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    Scene& scene = SceneManager::CreateScene("Traffic");
    TrafficScenario::Options run;
    run.city.grid.size = options.size;
    run.city.grid.spacing = options.spacing;
    run.city.grid.lights = true;
    run.city.maxCarCount = options.cars;
    run.city.carsPerTemplate = (options.cars + 3) / 4;
    run.bus = options.bus;
    std::string error;
    std::unique_ptr<TrafficScenario> scenario = TrafficScenario::Create(scene, run, error);
    if (!scenario) {
        std::fprintf(stderr, "citybus traffic: %s\n", error.c_str());
        return 1;
    }
    const int frames = static_cast<int>(options.minutes * 60.0f * 50.0f);
    engine.RunFrames(frames, 0.02f);
    std::printf("citybus traffic: %d x %d grid, %d cars, %.1f simulated minutes\n%s", options.size,
                options.size, options.cars, static_cast<double>(options.minutes),
                scenario->Monitor().Summary().c_str());
    return 0;
}

CommandRegistration trafficCommand{[](CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand(
        "traffic", "Run the AI traffic headless on a grid city and count faults");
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
    command->add_flag("!--no-bus", options.bus, "Leave the bus out");
    command->callback([&exitCode] { exitCode = RunTraffic(Options()); });
}};

}  // namespace
