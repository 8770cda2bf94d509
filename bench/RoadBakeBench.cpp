// Baking a 50 × 50-junction grid city until it settles: the game's indexed
// bake lookups against lists scanned in order (same network either way).
#include <benchmark/benchmark.h>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "roads/BakeLookups.h"
#include "roads/BakedJsonWriter.h"
#include "roads/BakedRoads.h"
#include "roads/CityBakePipeline.h"
#include "roads/GridCityGenerator.h"
#include "roads/OrvRoadManager.h"
#include "roads/RoadSceneBuilder.h"
#include "support/BenchMain.h"
#include "support/LinearRoadReference.h"

namespace {

// Times how long one generated city takes to bake with each of two lookup implementations. Both
// registered runs enter BakeGrid, which generates the city once and passes it to BakeOnce for each
// iteration. BakeOnce builds new roads in the shared scene, bakes them, captures the network as
// text and destroys the road object, with the clock running for the bake alone. Before measuring,
// the indexed run bakes with both lookups and compares the two texts, so its time counts only if
// the networks match.
constexpr int kGridSize = 50;

CityFile::City GridCity() {
    GridCityGenerator::Options options;
    options.size = kGridSize;
    options.lights = true;
    options.oneWayEvery = 5;
    return GridCityGenerator::Generate(options);
}

/// Bakes a fresh copy of the city with `lookups`; returns the roads section.
std::string BakeOnce(Scene& scene, const CityFile::City& city, BakeLookups& lookups,
                     benchmark::State* timing) {
    // A null `timing` marks an untimed call, as in the comparison before the loop.
    if (timing) timing->PauseTiming();
    OrvRoadManager& roads = RoadSceneBuilder::CreateRoadManager(scene, city);
    if (timing) timing->ResumeTiming();
    CityBakePipeline::BakeUntilStable(roads, CityBakePipeline::kMaxRoadPasses, &lookups);
    if (timing) timing->PauseTiming();
    BakedJsonWriter writer;
    BakedRoads::Write(roads.CaptureNetwork(), writer);
    // The scene outlives this call, so the roads are removed here; otherwise each iteration would
    // leave another city in it.
    GameObject::Destroy(roads.gameObject());
    Engine::Current().Frame(0.02f);
    if (timing) timing->ResumeTiming();
    return writer.Text();
}

void BakeGrid(benchmark::State& state, bool linear) {
    Engine engine;
    Scene& scene = SceneManager::CreateScene("Bake");
    const CityFile::City city = GridCity();
    std::unique_ptr<BakeLookups> indexed = BakeLookups::CreateIndexed();
    LinearReference::LinearBakeLookups plain;
    BakeLookups& lookups = linear ? static_cast<BakeLookups&>(plain) : *indexed;
    if (!linear &&
        BakeOnce(scene, city, *indexed, nullptr) != BakeOnce(scene, city, plain, nullptr)) {
        state.SkipWithError("the indexed and the linear bake made different networks");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(BakeOnce(scene, city, lookups, &state));
    state.counters["junctions"] = kGridSize * kGridSize;
}

}  // namespace

BENCHMARK_CAPTURE(BakeGrid, indexed, false)
    ->Name("BakeGrid50/indexed")
    ->Unit(benchmark::kMillisecond);
// The count is fixed at one iteration here, where the library would otherwise choose it.
BENCHMARK_CAPTURE(BakeGrid, linear, true)
    ->Name("BakeGrid50/linear")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char** argv) {
    return BenchMain(argc, argv);
}
