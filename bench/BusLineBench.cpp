// The bus lines' part of `citybus bake`: every stop-to-stop leg of 24 stops
// (552 path searches) on a baked 11 × 11 grid city, and building the stops
// and lines of a city for play from the legs.
#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "busline/BakedBusStops.h"
#include "busline/BusManager.h"
#include "busline/CityLines.h"
#include "busline/LineSceneBuilder.h"
#include "busline/LinesManager.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "roads/OrvRoadManager.h"
#include "support/BenchCities.h"
#include "support/BenchMain.h"

namespace {

constexpr int kGridSize = 11;
constexpr float kSpacing = 100.0f;
constexpr int kStops = 24;

/// Stops along three rows of the grid's streets, 3 m off the centre line;
/// two lines, each over eight neighbouring stops of a row, leaving from and
/// returning to a terminal at the row's start.
CityLines MakeStops() {
    CityLines lines;
    for (int i = 0; i < kStops; ++i) {
        CityLines::Stop stop;
        stop.name = "Stop" + std::to_string(i);
        const int x = i % 10;
        const int z = (i / 10) * 3;
        stop.position = {kSpacing * (static_cast<float>(x) + 0.5f), 0.0f,
                         kSpacing * static_cast<float>(z) - 3.0f};
        stop.yaw = 90.0f;
        stop.terminal = x == 0;
        if (!stop.terminal) {
            for (int k = 0; k < CityLines::kMaxWaitingPassengers; ++k)
                stop.spawnPoints.emplace_back(3.0f, 0.0f, 2.0f * static_cast<float>(k));
            stop.leavePoints.emplace_back(8.0f, 0.0f, 0.0f);
        }
        lines.stops.push_back(stop);
    }
    for (int first : {1, 11}) {
        CityLines::Line line;
        line.name = "L" + std::to_string(first);
        for (int i = first; i < first + 8; ++i)
            line.stops.push_back(i);
        line.terminal = first - 1;
        lines.lines.push_back(line);
    }
    return lines;
}

struct World {
    Engine engine;
    OrvRoadManager* roads = nullptr;
    CityLines lines = MakeStops();
    BakedBusStops legs;

    World() {
        GridCityGenerator::Options options;
        options.size = kGridSize;
        options.spacing = kSpacing;
        roads = &BakedGridCity(SceneManager::CreateScene("Bench"), options);
        std::string error;
        if (!BusManager::Bake(lines, *roads, legs, error)) {
            std::fprintf(stderr, "BusLineBench: %s\n", error.c_str());
            std::exit(1);
        }
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_BakeStopLegs(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        BakedBusStops legs;
        std::string error;
        benchmark::DoNotOptimize(BusManager::Bake(world.lines, *world.roads, legs, error));
    }
    state.counters["legs"] = static_cast<double>(kStops * (kStops - 1));
}
BENCHMARK(BM_BakeStopLegs)->Unit(benchmark::kMillisecond);

void BM_BuildLinesForPlay(benchmark::State& state) {
    World& world = TheWorld();
    Scene& scene = SceneManager::CreateScene("Lines");
    for (auto _ : state) {
        LinesManager& manager =
            LineSceneBuilder::CreateLines(scene, world.lines, world.legs, *world.roads);
        benchmark::DoNotOptimize(&manager);
        state.PauseTiming();
        GameObject::Destroy(manager.gameObject());
        world.engine.Frame(0.02f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildLinesForPlay)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return BenchMain(argc, argv);
}
