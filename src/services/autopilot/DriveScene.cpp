#include "services/autopilot/DriveScene.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "busline/BusLine.h"
#include "busline/BusManager.h"
#include "busline/BusStop.h"
#include "busline/CashDeskPrefab.h"
#include "busline/CityLines.h"
#include "busline/LineSceneBuilder.h"
#include "busline/LinesManager.h"
#include "busline/PassengerPrefabs.h"
#include "busline/UICash.h"
#include "core/GameController.h"
#include "core/GameEvents.h"
#include "core/GameScenes.h"
#include "persistence/SingleTruck.h"
#include "persistence/Trucks.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEventSystem.h"
#include "roads/BakedCityFile.h"
#include "roads/CityFile.h"
#include "roads/OrvRoadManager.h"
#include "roads/RoadSceneBuilder.h"
#include "roads/TrafficScenario.h"
#include "roads/TrafficSceneBuilder.h"
#include "vehicle/DesktopControls.h"
#include "vehicle/KeyboardInput.h"
#include "vehicle/Vehicle.h"

namespace {

/// The city's ground: a flat slab with its top at y = 0, metres.
constexpr float kGroundSizeMetres = 4000.0f;
constexpr float kGroundThicknessMetres = 1.0f;
/// Screen of the headless HUD, pixels, and its dots per inch.
constexpr float kScreenDpi = 96.0f;

template <class System>
System& EnsureSystem(Engine& engine) {
    if (System* system = engine.GetSystem<System>()) return *system;
    return *engine.AddSystem(std::make_unique<System>());
}

void AddEngineSystems() {
    Engine& engine = Engine::Current();
    EnsureSystem<PhysicsWorld>(engine);
    EnsureSystem<TweenSystem>(engine);
    EnsureSystem<UIEventSystem>(engine).readsInput = true;
    Input::SetScreen(Canvas::kReferenceResolution, kScreenDpi);
}

void BuildStartScene() {
    GameScenes::RegisterAll();
    SceneManager::LoadSceneNow(GameScenes::kStartScene);
    GameController* game = GameController::GetInstance();
    auto profile = std::make_shared<GameProfiles::GameProfile>();
    profile->profileName = "Autopilot";
    game->SetSlot(profile, false);
}

void BuildGround() {
    GameObject* ground = GameObject::Create("Ground");
    ground->tag = "Ground";
    ground->layer = Layers::NameToLayer("Ground");
    ground->transform().SetPosition({0.0f, -kGroundThicknessMetres * 0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize(
        {kGroundSizeMetres, kGroundThicknessMetres, kGroundSizeMetres});
}

/// The baked file beside the city, or a bake of it in `scratchFolder`.
bool BakedFileFor(const std::string& cityPath, const CityFile::City& city,
                  const std::string& scratchFolder, std::string& bakedPath, std::string& error) {
    bakedPath = BakedCityFile::PathFor(cityPath);
    if (std::filesystem::exists(bakedPath)) return true;
    std::string text;
    if (!BusManager::GamePipeline().Run(city, text, error)) return false;
    // The bake leaves its authoring scene behind (with a second "RoadManager");
    // it is gone at the end of the next frame.
    if (Scene* authoring = SceneManager::GetActiveScene()) {
        for (int i = 0; i < authoring->RootCount(); ++i)
            GameObject::Destroy(authoring->Root(i));
    }
    Engine::Current().Frame(Time::FixedDeltaTime());
    const std::filesystem::path folder = scratchFolder.empty()
                                             ? std::filesystem::temp_directory_path()
                                             : std::filesystem::path(scratchFolder);
    bakedPath = (folder / (city.name + ".baked.json")).string();
    std::ofstream out(bakedPath, std::ios::binary);
    out << text;
    if (!out) {
        error = "cannot write " + bakedPath;
        return false;
    }
    return true;
}

BusLine* FindLine(LinesManager& lines, const std::string& name) {
    for (const ObjectPtr<BusLine>& line : lines.lines) {
        if (line && (name.empty() || line->busName == name)) return line.Get();
    }
    return nullptr;
}

bool MatchesBus(const SingleTruck& truck, const std::string& wanted) {
    if (wanted == std::to_string(truck.num)) return true;
    if (wanted == "bus" + std::to_string(truck.num)) return true;
    const std::string& prefab = truck.vehicletResourcesPatch;
    const std::size_t slash = prefab.rfind('/');
    return wanted == prefab.substr(slash == std::string::npos ? 0 : slash + 1) ||
           wanted == truck.vehicletName;
}

/// The catalogue bus the option names; else the smallest that the line
/// admits; else (a line no bus admits) the smallest, the one every new
/// profile owns.
const SingleTruck* ChooseBus(const std::string& wanted, const BusLine& line, std::string& error) {
    const SingleTruck* admitted = nullptr;
    const SingleTruck* smallest = nullptr;
    for (const SingleTruck* truck : Trucks::getObjects()) {
        if (!truck) continue;
        if (!wanted.empty()) {
            if (MatchesBus(*truck, wanted)) return truck;
            continue;
        }
        if (!smallest || truck->passengersNumber < smallest->passengersNumber) smallest = truck;
        if (truck->passengersNumber < line.passengersReq) continue;
        if (!admitted || truck->passengersNumber < admitted->passengersNumber) admitted = truck;
    }
    const SingleTruck* chosen = admitted ? admitted : smallest;
    if (!chosen) error = wanted.empty() ? "no bus in the catalogue" : "no bus \"" + wanted + "\"";
    return chosen;
}

void BuildHud(DriveScene& scene) {
    LinePanels::RegisterPrefabs();
    CashDeskPrefab::Register();
    GameObject* hud = GameObject::Create("GameHUD");
    scene.hudCanvas = hud->AddComponent<Canvas>();
    scene.hud = LinePanels::BuildHud(hud->transform());
    GameObject* desk = Resources::Instantiate(CashDeskPrefab::kPrefabPath, &hud->transform());
    scene.desk = desk ? desk->GetComponent<UICash>() : nullptr;
    GameObject* controls = GameObject::Create("DesktopControls");
    controls->AddComponent<KeyboardInput>();
    controls->AddComponent<DesktopControls>();
}

/// The bus standing in the terminal of `line`.
Vehicle* BuildBus(const SingleTruck& truck, const BusLine& line) {
    GameObject* root = Resources::Instantiate(truck.vehicletResourcesPatch);
    if (!root) return nullptr;
    const BusStop* terminal = line.busStops.empty() ? nullptr : line.busStops.back().Get();
    if (terminal) {
        const Transform* bay =
            terminal->collider ? terminal->collider->transform().Find("Trigger") : nullptr;
        glm::vec3 position = bay ? bay->Position() : terminal->transform().Position();
        position.y = terminal->transform().Position().y;
        root->transform().SetPositionAndRotation(position, terminal->transform().Rotation());
    }
    return root->GetComponent<Vehicle>();
}

/// The city file and its baked network, read before anything is built.
bool LoadCity(const DriveScene::Options& options, CityFile::City& city, std::string& bakedPath,
              std::string& error) {
    const std::string cityPath = DriveScene::CityPath(options.city);
    if (cityPath.empty()) {
        error = "no city \"" + options.city + "\"";
        return false;
    }
    if (!CityFile::Load(cityPath, city, error)) return false;
    return BakedFileFor(cityPath, city, options.scratchFolder, bakedPath, error);
}

bool BuildCity(DriveScene& scene, const DriveScene::Options& options, const CityFile::City& city,
               const std::string& bakedPath, std::string& error) {
    scene.cityName = city.name;
    Scene& play = SceneManager::CreateScene(city.name);
    SceneManager::SetActiveScene(&play);
    BuildGround();
    // The camera that follows the bus: the road manager and the traffic
    // look for it (spawning around it, waking the cars near it).
    GameObject* camera = GameObject::Create("MainCamera");
    camera->tag = "MainCamera";
    scene.camera = camera->AddComponent<TrafficScenario::FollowCamera>();
    OrvRoadManager* roads =
        RoadSceneBuilder::CreateRoadManagerForPlay(play, city, bakedPath, error);
    if (!roads) return false;
    scene.roads = roads;
    LinesManager* lines =
        LineSceneBuilder::CreateLinesForPlay(play, city, bakedPath, *roads, error);
    if (!lines) return false;
    scene.lines = lines;
    scene.line = FindLine(*lines, options.line);
    if (!scene.line) {
        error = options.line.empty() ? city.name + " has no lines"
                                     : city.name + " has no line \"" + options.line + "\"";
        return false;
    }
    std::string poolsError;
    const std::optional<PassengerPrefabs::Pools> pools =
        PassengerPrefabs::LoadPools(PassengerPrefabs::kPoolsPath, poolsError);
    if (!pools) {
        error = poolsError;
        return false;
    }
    PassengerPrefabs::BuildManager(*pools);
    TrafficSceneBuilder::Report traffic;
    if (!TrafficSceneBuilder::CreateTrafficForCity(play, city, city.name, error, &traffic))
        return false;
    scene.trafficCars = traffic.cars;
    return true;
}

}  // namespace

std::string DriveScene::CityPath(const std::string& city) {
    if (city.empty()) return "";
    if (std::filesystem::is_regular_file(city)) return city;
    const std::string content = Resources::PathOf("cities/" + city + ".json");
    return std::filesystem::is_regular_file(content) ? content : "";
}

bool DriveScene::LineNames(const std::string& cityPath, std::vector<std::string>& names,
                           std::string& error) {
    CityFile::City city;
    if (!CityFile::Load(cityPath, city, error)) return false;
    CityLines lines;
    if (!CityLines::Read(city, cityPath, lines, error)) return false;
    names.clear();
    for (const CityLines::Line& line : lines.lines)
        names.push_back(line.name);
    return true;
}

std::unique_ptr<DriveScene> DriveScene::Build(const Options& options, std::string& error) {
    std::unique_ptr<DriveScene> scene(new DriveScene());
    CityFile::City city;
    std::string bakedPath;
    if (!LoadCity(options, city, bakedPath, error)) return nullptr;
    AddEngineSystems();
    BuildStartScene();
    if (!BuildCity(*scene, options, city, bakedPath, error)) return nullptr;
    const SingleTruck* truck = ChooseBus(options.bus, *scene->line, error);
    if (!truck) return nullptr;
    BuildHud(*scene);
    Vehicle* bus = BuildBus(*truck, *scene->line);
    if (!bus) {
        error = "the bus " + truck->vehicletResourcesPatch + " cannot be built";
        return nullptr;
    }
    scene->bus = bus;
    if (scene->camera) scene->camera->target = &bus->transform();
    // The garage hands the chosen bus over; the lines panel opens.
    if (GameEvents* events = GameEvents::GetInstance()) events->VehicleSelected(bus);
    return scene;
}
