// Nearest-point queries on a network of about 100,000 points (a 113 × 113
// grid city): the game's point grid against scanning every point.
#include <random>

#include <benchmark/benchmark.h>

#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneManager.h"
#include "roads/OrvRoadManager.h"
#include "support/BenchCities.h"
#include "support/BenchMain.h"
#include "support/LinearRoadReference.h"

namespace {

constexpr int kGridSize = 113;
constexpr float kSpacing = 100.0f;
// Queries are prepared in advance so that random number generation stays out of the timed loops,
// which cycle through this set.
constexpr int kQueries = 256;
constexpr int kLimit = 20;

struct Query {
    glm::vec3 position;
    glm::vec3 heading;
};

/// The network and the queries, made once for every benchmark.
struct World {
    Engine engine;
    OrvRoadManager* roads = nullptr;
    std::vector<Query> queries;
    bool identical = true;

    // Besides making the data, the constructor runs both implementations on each query until one
    // differs. A fast index that gives different answers would make the comparison meaningless, so
    // the result is kept in `identical` for Ready to check.
    World() {
        GridCityGenerator::Options options;
        options.size = kGridSize;
        options.spacing = kSpacing;
        roads = &BakedGridCity(SceneManager::CreateScene("Bench"), options);
        // The fixed seed repeats the same queries from run to run, which keeps timings comparable.
        std::mt19937 random(5);
        // A row of 113 crossings has 112 gaps, so coordinates run from 0 to 11,200.
        std::uniform_real_distribution<float> along(0.0f, kSpacing * (kGridSize - 1));
        std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
        for (int i = 0; i < kQueries; ++i) {
            // The angle becomes a horizontal heading of length 1: 0 gives (0, 0, 1) and a quarter
            // turn gives (1, 0, 0).
            const float angle = turn(random);
            queries.push_back({glm::vec3(along(random), 0.0f, along(random)),
                               glm::vec3(std::sin(angle), 0.0f, std::cos(angle))});
        }
        for (const Query& q : queries) {
            // `identical` comes first, so after one mismatch the && skips the remaining searches,
            // including the slow linear scans.
            identical =
                identical &&
                roads->GetNearestPoint(q.position, kLimit, false) ==
                    LinearReference::GetNearestPoint(*roads, q.position, kLimit, false, {}) &&
                roads->GetNearestPoints(q.position, kLimit) ==
                    LinearReference::GetNearestPoints(*roads, q.position, kLimit) &&
                Weighted(q, false) == Weighted(q, true);
        }
    }

    // Both the check and the benchmarks go through here, so the two versions get matching
    // arguments. The indexed call takes 60 twice where the linear one takes it once; change them
    // together or the answers may differ.
    int Weighted(const Query& q, bool linear) const {
        if (linear) {
            return LinearReference::GetNearestPointByWeight(*roads, q.position, q.heading, 60,
                                                            kLimit, {}, {}, 1);
        }
        return roads->GetNearestPointByWeight(q.position, q.heading, 60, 60, kLimit, {}, {}, 1);
    }
};

World& TheWorld() {
    // The static is built on the first call and shared afterwards. Ready makes that call before
    // the timed loop, so the large network is built once and never measured.
    static World world;
    return world;
}

// When the answers differ this marks the benchmark as skipped and returns false, and the caller
// must return without entering its timing loop.
bool Ready(benchmark::State& state) {
    World& world = TheWorld();
    if (!world.identical) state.SkipWithError("indexed and linear answers differ");
    state.counters["points"] = world.roads->PointCount();
    return world.identical;
}

void NearestPoint(benchmark::State& state, bool linear) {
    if (!Ready(state)) return;
    World& world = TheWorld();
    std::size_t next = 0;
    for (auto _ : state) {
        // The modulo starts the set over: after query 255, 256 % 256 is 0 again.
        const glm::vec3& q = world.queries[next++ % world.queries.size()].position;
        benchmark::DoNotOptimize(
            linear ? LinearReference::GetNearestPoint(*world.roads, q, kLimit, false, {})
                   : world.roads->GetNearestPoint(q, kLimit, false));
    }
}

void NearestPointByWeight(benchmark::State& state, bool linear) {
    if (!Ready(state)) return;
    World& world = TheWorld();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            world.Weighted(world.queries[next++ % world.queries.size()], linear));
    }
}

}  // namespace

// The captured bool picks the implementation; both variants run the same loop over the same
// queries, so only the search differs.
BENCHMARK_CAPTURE(NearestPoint, indexed, false)
    ->Name("GetNearestPoint/indexed")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NearestPoint, linear, true)
    ->Name("GetNearestPoint/linear")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NearestPointByWeight, indexed, false)
    ->Name("GetNearestPointByWeight/indexed")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NearestPointByWeight, linear, true)
    ->Name("GetNearestPointByWeight/linear")
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return BenchMain(argc, argv);
}
