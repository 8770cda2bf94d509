// The city scene's costs: building a playable city with and without its
// views (testtown: roads, planned town, stops, traffic), planning the town
// alone, a headless frame of the free drive's chase view, and the frame
// build and draw calls of Harbor City's chase view at every quality level.
#include <benchmark/benchmark.h>

#include "core/CityScene.h"
#include "core/GameScenes.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "roads/CityFile.h"
#include "roads/OrvNode.h"
#include "roads/OrvRoadManager.h"
#include "roads/view/CityLighting.h"
#include "roads/view/detail/RoadLayout.h"
#include "roads/view/detail/TownPlanner.h"
#include "support/BenchMain.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/Vehicle.h"

namespace {

/// An engine with the start scene and an empty city scene.
struct CityWorld {
    Engine engine;
    RenderSystem* render = nullptr;
    Scene* scene = nullptr;
    CityWorld() {
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        Input::SetScreen(glm::vec2(1280, 720), 96.0f);
        render = engine.AddSystem(RenderSystem::CreateHeadless());
        GameScenes::RegisterAll();
        SceneManager::LoadSceneNow(GameScenes::kStartScene);
        scene = &SceneManager::CreateScene("City");
    }
    ~CityWorld() {
        RenderSettings::Reset();
        MaterialLibrary::Clear();
    }
    CityScene::Parts Build(bool views) {
        CityScene::Options options;
        options.city = "cities/testtown";
        options.views = views;
        CityScene::Parts parts;
        std::string error;
        if (!CityScene::Build(*scene, options, parts, error)) std::abort();
        return parts;
    }
};

void BM_BuildTestTown(benchmark::State& state) {
    for (auto _ : state) {
        CityWorld world;
        benchmark::DoNotOptimize(world.Build(state.range(0) != 0).bus);
    }
}
BENCHMARK(BM_BuildTestTown)->ArgName("views")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlanTestTown(benchmark::State& state) {
    CityWorld world;
    const CityScene::Parts parts = world.Build(false);
    std::vector<const OrvNode*> nodes;
    for (OrvNode* node : parts.roads->gameObject()->GetComponentsInChildren<OrvNode>(true))
        nodes.push_back(node);
    for (auto _ : state) {
        const RoadViewDetail::RoadLayout layout =
            RoadViewDetail::BuildRoadLayout(*parts.roads, nodes);
        benchmark::DoNotOptimize(RoadViewDetail::TownPlanner::Plan(layout, 7).buildings.size());
    }
}
BENCHMARK(BM_PlanTestTown)->Unit(benchmark::kMillisecond);

void BM_FrameOfTheFreeDrive(benchmark::State& state) {
    CityWorld world;
    const CityScene::Parts parts = world.Build(true);
    GameObject* eye = GameObject::Create("MainCamera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>()->farClipPlane = 900.0f;
    eye->AddComponent<ChaseCamera>()->target = parts.bus;
    world.engine.RunFrames(50, 0.02f);
    for (auto _ : state)
        world.engine.Frame(0.02f);
    state.counters["draw_calls"] = world.render->LastFrameStats().drawCalls;
    state.counters["triangles"] = world.render->LastFrameStats().triangles;
}
BENCHMARK(BM_FrameOfTheFreeDrive)->Unit(benchmark::kMicrosecond);

/// The draw calls the chase view of Harbor City is to stay within.
constexpr int kMostChaseDrawCalls = 200;

/// The free drive's chase view of Harbor City, as the window shows it at
/// each quality level: the city with its views and lighting, the bus at the
/// garage, the traffic out. Times the renderer's frame build (culling,
/// sorting, lights, shadow casters) and counts its draw calls against the
/// most the view may take.
void BM_ChaseViewOfHarborCity(benchmark::State& state) {
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    CityWorld world;
    CityScene::Options options;
    options.city = "cities/harborcity";
    CityScene::Parts parts;
    std::string error;
    if (!CityScene::Build(*world.scene, options, parts, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameObject::Create("CityLighting")->AddComponent<CityLighting>();
    GameObject* eye = GameObject::Create("MainCamera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>()->farClipPlane = 900.0f;
    ChaseCamera* chase = eye->AddComponent<ChaseCamera>();
    chase->target = parts.bus;
    world.engine.RunFrames(100, 0.02f);
    chase->Snap();
    world.engine.Frame(0.02f);
    for (auto _ : state)
        world.render->Render();
    const RenderStats& stats = world.render->LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["shadow_draw_calls"] = stats.shadowDrawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["visible_renderers"] = stats.visibleRenderers;
    state.counters["of_most_draw_calls"] =
        static_cast<double>(stats.drawCalls) / static_cast<double>(kMostChaseDrawCalls);
    QualitySettings::Reset();
}
BENCHMARK(BM_ChaseViewOfHarborCity)
    ->ArgName("quality")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return BenchMain(argc, argv);
}
