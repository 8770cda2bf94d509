// The path search for 1,000 random pairs of points on a network of about
// 20,000 points (a 51 × 51 grid city): the game's open list against the
// plain list scanned for the minimum and for duplicates.
#include <random>

#include <benchmark/benchmark.h>

#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneManager.h"
#include "roads/OrvRoadManager.h"
#include "support/BenchCities.h"
#include "support/BenchMain.h"
#include "support/LinearRoadReference.h"

namespace {

constexpr int kGridSize = 51;
constexpr int kPairs = 1000;

struct World {
    Engine engine;
    OrvRoadManager* roads = nullptr;
    std::vector<std::pair<int, int>> pairs;
    bool identical = true;
    // Counted only in the comparing run, where it also serves as the mark that this run has taken
    // place.
    int found = 0;

    World() {
        GridCityGenerator::Options options;
        options.size = kGridSize;
        options.lights = true;
        roads = &BakedGridCity(SceneManager::CreateScene("Bench"), options);
        std::mt19937 random(9);
        // The distribution includes both ends, hence the -1. A pair may start and end at the same
        // point.
        std::uniform_int_distribution<int> point(0, roads->PointCount() - 1);
        for (int i = 0; i < kPairs; ++i)
            pairs.emplace_back(point(random), point(random));
    }

    /// Runs every pair; the first run also compares with the other version.
    void RunAll(bool linear, bool compare) {
        // Without `compare` a pass does nothing but the chosen search, so timed passes carry no
        // cost of checking and do not change `found`.
        for (const auto& [from, to] : pairs) {
            const auto path =
                linear ? LinearReference::Calculate(*roads, from, to, roads->mMaxNodeCount)
                       : roads->Calculate(from, to);
            if (!compare) {
                benchmark::DoNotOptimize(path);
                continue;
            }
            // The other implementation gets the same pair and the same node limit. The optionals
            // are compared whole, so two searches that both find no path count as equal.
            const auto other =
                linear ? roads->Calculate(from, to)
                       : LinearReference::Calculate(*roads, from, to, roads->mMaxNodeCount);
            identical = identical && path == other;
            found += path.has_value();
        }
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void Calculate(benchmark::State& state, bool linear) {
    World& world = TheWorld();
    // The library may call this function several times while it settles on an iteration count. The
    // test on `found` keeps the slow comparison from being repeated and paths from being counted
    // twice. Only the indexed variant triggers it, so it is registered first.
    if (!linear && world.found == 0) world.RunAll(false, true);
    if (!world.identical) {
        state.SkipWithError("indexed and linear paths differ");
        return;
    }
    for (auto _ : state)
        world.RunAll(linear, false);
    state.counters["points"] = world.roads->PointCount();
    state.counters["pairs"] = kPairs;
    state.counters["found"] = world.found;
}

}  // namespace

BENCHMARK_CAPTURE(Calculate, indexed, false)
    ->Name("Calculate1000Pairs/indexed")
    ->Unit(benchmark::kMillisecond);
// One iteration is already a thousand searches of the plain list, so the count is fixed at 1
// instead of being left to the library.
BENCHMARK_CAPTURE(Calculate, linear, true)
    ->Name("Calculate1000Pairs/linear")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char** argv) {
    return BenchMain(argc, argv);
}
