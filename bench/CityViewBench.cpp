// The city scene's costs: building a playable city with and without its
// views (testtown: roads, planned town, stops, traffic), planning the town
// alone, a headless frame of the free drive's chase view, the frame
// build and draw calls of Harbor City's chase view at every quality level;
// and how the bake and the build grow with a city up to the size a city
// file may have: testtown stretched to k times its extent, and a chain of
// n junctions.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "busline/BusLine.h"
#include "busline/BusManager.h"
#include "busline/LinesManager.h"
#include "busline/MapHud.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "persistence/GameSettings.h"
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
#include "platform/services/MachineServices.h"
#include "platform/storage/AtomicFile.h"
#include "roads/CityBakePipeline.h"
#include "roads/CityFile.h"
#include "roads/OrvNode.h"
#include "roads/OrvRoadManager.h"
#include "roads/view/CityLighting.h"
#include "roads/view/detail/RoadLayout.h"
#include "roads/view/detail/TownPlanner.h"
#include "scenes/CityScene.h"
#include "scenes/GameScenes.h"
#include "support/BenchMain.h"
#include "vehicle/CameraHud.h"
#include "vehicle/ChangeCamera.h"
#include "vehicle/Vehicle.h"
#include "vehicle/VehicleCameraController.h"
#include "vehicle/view/MirrorView.h"

namespace {

/// An engine with the start scene and an empty city scene.
struct CityWorld {
    Engine engine;
    RenderSystem* render = nullptr;
    Scene* scene = nullptr;
    CityWorld() {
        MachineServices::UseHeadless();
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        Input::SetScreen(glm::vec2(1280, 720), 96.0f);
        render = engine.AddSystem(RenderSystem::CreateHeadless());
        GameScenes::RegisterAll();
        SceneManager::LoadSceneNow(GameScenes::kStartScene);
        // A player's profile keeps the view in use (the bus shows its mirror
        // in the cab view of a profile).
        GameController::GetInstance()->SetSlot(std::make_shared<GameProfiles::GameProfile>(),
                                               false);
        scene = &SceneManager::CreateScene("City");
    }
    ~CityWorld() {
        RenderSettings::Reset();
        MaterialLibrary::Clear();
    }
    CityScene::Parts Build(bool views, const std::string& city = "cities/testtown") {
        CityScene::Options options;
        options.city = city;
        options.views = views;
        CityScene::Parts parts;
        std::string error;
        if (!CityScene::Build(*scene, options, parts, error)) std::abort();
        return parts;
    }
};

void BM_BuildTestTown(benchmark::State& state) {
    // A new world is made and destroyed inside the timed loop, so engine start-up, the start scene
    // and the teardown count in the result along with the city itself. Compare the two variants by
    // their difference, as that share is common to both.
    for (auto _ : state) {
        CityWorld world;
        benchmark::DoNotOptimize(world.Build(state.range(0) != 0).bus);
    }
}
BENCHMARK(BM_BuildTestTown)->ArgName("views")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlanTestTown(benchmark::State& state) {
    CityWorld world;
    const CityScene::Parts parts = world.Build(false);
    // The nodes are gathered once, before timing, so the walk through the object tree is not
    // measured. They stay valid because the world outlives the loop.
    std::vector<const OrvNode*> nodes;
    for (OrvNode* node : parts.roads->gameObject()->GetComponentsInChildren<OrvNode>(true))
        nodes.push_back(node);
    // Both steps are timed, the road layout and the plan made from it. The inputs, including the
    // 7, are the same in each iteration, so the work is too.
    for (auto _ : state) {
        const RoadViewDetail::RoadLayout layout =
            RoadViewDetail::BuildRoadLayout(*parts.roads, nodes);
        benchmark::DoNotOptimize(RoadViewDetail::TownPlanner::Plan(layout, 7).buildings.size());
    }
}
BENCHMARK(BM_PlanTestTown)->Unit(benchmark::kMillisecond);

/// The main camera with the bus's views, the camera button, the map with
/// its pictures and the city's first line chosen (its route line and stop
/// icons on the map), as the window has them; showing camera `view`.
VehicleCameraController& DrivingView(const CityScene::Parts& parts, int view, bool withMap = true) {
    GameObject* eye = GameObject::Create("MainCamera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>()->farClipPlane = 900.0f;
    auto* views = eye->AddComponent<VehicleCameraController>();
    views->isInGarage = false;
    if (withMap) {
        const MapHud::Parts map = MapHud::Build(nullptr, parts.bus);
        const CameraHud::Parts buttons =
            CameraHud::Build(static_cast<int>(parts.bus->cameras.size()), map.miniMap);
        MapHud::ShowWhileDriving(*buttons.button->transform().Parent()->gameObject(), nullptr, map);
    }
    GameEvents* events = GameEvents::GetInstance();
    events->VehicleSelected(parts.bus);
    if (parts.lines && !parts.lines->lines.empty())
        events->BusLineSelected(parts.lines->lines.front().Get());
    views->ShowCamera(view);
    return *views;
}

void BM_FrameOfTheFreeDrive(benchmark::State& state) {
    CityWorld world;
    const CityScene::Parts parts = world.Build(true);
    DrivingView(parts, VehicleCameraController::kChaseCamera);
    world.engine.RunFrames(50, 0.02f);
    for (auto _ : state)
        world.engine.Frame(0.02f);
    state.counters["draw_calls"] = world.render->LastFrameStats().drawCalls;
    state.counters["triangles"] = world.render->LastFrameStats().triangles;
}
BENCHMARK(BM_FrameOfTheFreeDrive)->Unit(benchmark::kMicrosecond);

/// The draw calls the chase view of Harbor City is to stay within.
constexpr int kMostChaseDrawCalls = 200;

/// Harbor City with its views and lighting, the bus at the garage, a line
/// chosen and the traffic out, seen from camera `view`; false with the
/// benchmark skipped when the city does not build.
bool ViewHarborCity(benchmark::State& state, CityWorld& world, int view, bool withMap = true) {
    CityScene::Options options;
    options.city = "cities/harborcity";
    CityScene::Parts parts;
    std::string error;
    if (!CityScene::Build(*world.scene, options, parts, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    GameObject::Create("CityLighting")->AddComponent<CityLighting>();
    VehicleCameraController& views = DrivingView(parts, view, withMap);
    world.engine.RunFrames(100, 0.02f);
    views.Snap();
    world.engine.Frame(0.02f);
    return true;
}

/// The free drive's chase view of Harbor City, as the window shows it at
/// each quality level, the mini-map in the corner (the map camera's picture
/// is drawn too). Times the renderer's frame build (culling, sorting,
/// lights, shadow casters) and counts its draw calls against the most the
/// view may take.
void BM_ChaseViewOfHarborCity(benchmark::State& state) {
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    CityWorld world;
    if (!ViewHarborCity(state, world, VehicleCameraController::kChaseCamera, state.range(1) != 0))
        return;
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
    ->ArgNames({"quality", "minimap"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Unit(benchmark::kMicrosecond);

/// The cab view of Harbor City on the Medium level with the mirror's live
/// rear view (the game's high quality) or its still picture: what the
/// mirror's render-to-texture pass adds to a frame's build and draw calls.
void BM_CabViewOfHarborCity(benchmark::State& state) {
    const bool live = state.range(0) != 0;
    GameSettings::GetInstance().SetGraphicsQuality(live ? 2 : 1);
    CityWorld world;
    if (!ViewHarborCity(state, world, VehicleCameraController::kInsideCamera)) return;
    for (auto _ : state)
        world.render->Render();
    const RenderStats& stats = world.render->LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["cameras"] = stats.cameras;
    state.counters["triangles"] = stats.triangles;
    GameSettings::ResetInstance();
}
BENCHMARK(BM_CabViewOfHarborCity)
    ->ArgName("live_mirror")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

/// Testtown with every position `factor` times as far from the middle; the
/// stops, lines and traffic are left out (they are placed for the real
/// town), so what grows is the road network, the town and the ground.
CityFile::City StretchedTestTown(float factor) {
    CityFile::City city;
    std::string error;
    if (!CityFile::Load(Resources::PathOf("cities/testtown.json"), city, error)) std::abort();
    city.name = "stretched";
    for (CityFile::Node& node : city.nodes)
        node.position *= factor;
    for (CityFile::Street& street : city.streets)
        street.streetOffset *= factor;
    city.lights.clear();
    city.otherSections.clear();
    return city;
}

/// `count` junctions in a row, snaking back and forth in rows of 40 (50 m
/// apart, rows 60 m apart), each joined to the one before.
CityFile::City ChainCity(int count) {
    constexpr int kPerRow = 40;
    CityFile::City city;
    city.name = "chain";
    for (int i = 0; i < count; ++i) {
        CityFile::Node node;
        node.name = "N" + std::to_string(i);
        const int row = i / kPerRow;
        const int column = row % 2 == 0 ? i % kPerRow : kPerRow - 1 - i % kPerRow;
        node.position = {50.0f * static_cast<float>(column), 0.0f, 60.0f * static_cast<float>(row)};
        if (i > 0) node.connectedNodes.push_back("N" + std::to_string(i - 1));
        if (i + 1 < count) node.connectedNodes.push_back("N" + std::to_string(i + 1));
        city.nodes.push_back(node);
    }
    return city;
}

/// The city baked by the game's pipeline, in an engine of its own.
std::string Bake(const CityFile::City& city, benchmark::State& state) {
    Engine engine;
    SceneManager::SetActiveScene(&SceneManager::CreateScene("Bake"));
    std::string baked;
    std::string error;
    if (!BusManager::GamePipeline().Run(city, baked, error)) state.SkipWithError(error.c_str());
    return baked;
}

/// Writes the city and its bake into a scratch folder; the content path to
/// build it from, without ".json".
std::string BakeIntoScratch(const CityFile::City& city, benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "citybus-bench";
    std::filesystem::create_directories(folder);
    const std::string base = (folder / city.name).string();
    const std::string baked = Bake(city, state);
    AtomicFile::Write(base + ".json", std::string_view(CityFile::ToJson(city)));
    AtomicFile::Write(base + ".baked.json", std::string_view(baked));
    return base;
}

void BuildGrown(benchmark::State& state, const CityFile::City& city) {
    const std::string base = BakeIntoScratch(city, state);
    for (auto _ : state) {
        CityWorld world;
        benchmark::DoNotOptimize(world.Build(true, base).bus);
    }
    state.counters["junctions"] = static_cast<double>(city.nodes.size());
}

void BM_BuildStretchedTestTown(benchmark::State& state) {
    BuildGrown(state, StretchedTestTown(static_cast<float>(state.range(0))));
}
BENCHMARK(BM_BuildStretchedTestTown)
    ->ArgName("times")
    ->Arg(1)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_BuildChainCity(benchmark::State& state) {
    BuildGrown(state, ChainCity(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BuildChainCity)
    ->ArgName("junctions")
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_BakeChainCity(benchmark::State& state) {
    const CityFile::City city = ChainCity(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Bake(city, state).size());
    state.counters["junctions"] = static_cast<double>(city.nodes.size());
}
BENCHMARK(BM_BakeChainCity)
    ->ArgName("junctions")
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return BenchMain(argc, argv);
}
