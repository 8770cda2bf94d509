// The renderer's CPU side: building the sample city's meshes, building a
// frame of it (culling, sorting, lights, shadow casters) headless, generating
// a kilometre of road, and synthesising the game's sound clips.
#include <benchmark/benchmark.h>

#include "demo/SampleCity.h"
#include "demo/SampleVehicles.h"
#include "platform/audio/ClipSynthesizer.h"
#include "platform/input/Input.h"
#include "platform/math/Rotations.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RoadGeometry.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"

namespace {

// Times four independent jobs: building the sample city, running engine frames over it, meshing a
// road and generating clips. The two city benchmarks share the material library, which outlives
// their engines, so each clears it when done and the next build starts without the earlier
// materials. The road and clip benchmarks create no engine or scene.
void BM_BuildSampleCity(benchmark::State& state) {
    for (auto _ : state) {
        // The engine is made and destroyed inside the loop, so its lifetime and the clearing of
        // the materials are part of the measured time.
        Engine engine;
        SceneManager::CreateScene("Bench");
        SampleCityOptions options;
        options.batch = state.range(0) != 0;
        const SampleCity city = SampleCityBuilder::Build(options);
        benchmark::DoNotOptimize(city.root);
        MaterialLibrary::Clear();
    }
}
// The argument switches batching: 0 builds the city without it, 1 with it.
BENCHMARK(BM_BuildSampleCity)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FrameOfTheSampleCity(benchmark::State& state) {
    Engine engine;
    SceneManager::CreateScene("Bench");
    Input::SetScreen(glm::vec2(1280, 720), 96.0f);
    RenderSystem* render = engine.AddSystem(RenderSystem::CreateHeadless());
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    sun->transform().SetRotation(Rotations::Euler(50, -35, 0));
    const SampleCity city = SampleCityBuilder::Build();
    SampleBus bus = SampleVehicles::SpawnBus(BusStyle{});
    // The bus stands at lane point 40, between the camera at 30 and its aim at 80, so it lies
    // ahead in the view. The lane therefore needs at least 81 points.
    bus.root->transform().SetPosition(city.busLane[40]);
    GameObject* eye = GameObject::Create("MainCamera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>();
    eye->transform().SetPosition(city.busLane[30] + glm::vec3(0, 5, 0));
    eye->transform().LookAt(city.busLane[80]);
    for (auto _ : state)
        engine.Frame(0.02f);
    // Both counters describe the last frame only, not a sum or mean over the iterations.
    state.counters["draw_calls"] = render->LastFrameStats().drawCalls;
    state.counters["triangles"] = render->LastFrameStats().triangles;
    MaterialLibrary::Clear();
}
BENCHMARK(BM_FrameOfTheSampleCity)->Unit(benchmark::kMicrosecond);

void BM_RoadKilometre(benchmark::State& state) {
    std::vector<glm::vec3> samples;
    // The inclusive bound gives 1,001 samples and so 1,000 spans of 1 m in z. The sine swings x by
    // up to 40 m, for example to about 33.7 at t = 100, so the mesh has to follow bends.
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i);
        samples.emplace_back(std::sin(t * 0.01f) * 40.0f, 0.0f, t);
    }
    RoadStyle style;
    style.lanesForward = style.lanesBackward = 2;
    for (auto _ : state) {
        std::shared_ptr<Mesh> road = RoadGeometry::BuildRoad(samples, style);
        benchmark::DoNotOptimize(road->TriangleCount());
    }
}
BENCHMARK(BM_RoadKilometre)->Unit(benchmark::kMillisecond);

void BM_SynthesiseClips(benchmark::State& state) {
    for (auto _ : state) {
        // The four clips are timed together as one figure, and each result is dropped before the
        // next is made.
        benchmark::DoNotOptimize(ClipSynthesizer::CityAmbience(true));
        benchmark::DoNotOptimize(ClipSynthesizer::Rain());
        benchmark::DoNotOptimize(ClipSynthesizer::MenuMusic());
        benchmark::DoNotOptimize(ClipSynthesizer::EngineHum());
    }
}
BENCHMARK(BM_SynthesiseClips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
