/*
 * Builds a headless city drive for the autopilot: the city with its traffic, a line, a bus, the
 * HUD with the ticket desk and a follow camera. Build settles the city file, the line and the bus
 * from data alone, has PrepareCity supply a baked city, and only then adds the engine systems,
 * loads the start scene and builds the play scene. A step that fails leaves its reason in the
 * error string and Build returns null. CityPath and LineNames also work on their own, looking up a
 * city or its lines without building a scene.
 */
#include "services/autopilot/DriveScene.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "busline/BusLine.h"
#include "busline/BusManager.h"
#include "busline/BusStop.h"
#include "busline/CashDeskContent.h"
#include "busline/CashDeskPrefab.h"
#include "busline/CityLines.h"
#include "busline/LinesManager.h"
#include "busline/MapCameraControl.h"
#include "busline/MapHud.h"
#include "busline/UICash.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "persistence/SingleTruck.h"
#include "persistence/Trucks.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/storage/AtomicFile.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEventSystem.h"
#include "roads/BakedCityFile.h"
#include "roads/CityFile.h"
#include "roads/OrvRoadManager.h"
#include "scenes/BusPrefab.h"
#include "scenes/CityScene.h"
#include "scenes/GameScenes.h"
#include "services/autopilot/RoutePlanner.h"
#include "vehicle/BusModel.h"
#include "vehicle/DesktopControls.h"
#include "vehicle/KeyboardInput.h"
#include "vehicle/Vehicle.h"

namespace {

/// Dots per inch of the headless HUD's screen.
constexpr float kScreenDpi = 96.0f;
constexpr const char* kCityExtension = ".json";
/// Straight kerb asked of the way tried from the bus to its first stop, metres.
constexpr float kReachSettleMetres = 10.0f;

// Reuses a system the engine already has, so preparing the engine again does not add a second
// physics world or tween system.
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

// The order matters: the scenes are registered before one is loaded by name, and the game
// controller is expected to exist once the start scene has loaded. The profile is made in memory
// here, so the run does not depend on one saved earlier.
void BuildStartScene() {
    GameScenes::RegisterAll();
    SceneManager::LoadSceneNow(GameScenes::kStartScene);
    GameController* game = GameController::GetInstance();
    auto profile = std::make_shared<GameProfiles::GameProfile>();
    profile->profileName = "Autopilot";
    game->SetSlot(profile, false);
}

/// The city file without its extension, as the city scene builder takes it,
/// with a baked file beside it: the committed one, or a bake of the city in
/// `scratchFolder` (made before anything else is built: the bake leaves an
/// authoring scene behind, gone at the end of the frame run here).
bool PrepareCity(const std::string& cityPath, const std::string& scratchFolder,
                 std::string& cityBase, std::string& error) {
    // The path must be longer than the extension or the subtraction would wrap around; Build
    // checks this before calling. "cities/a.json" becomes "cities/a".
    cityBase = cityPath.substr(0, cityPath.size() - std::string(kCityExtension).size());
    std::error_code missing;
    // With an error code passed in, a failed lookup does not throw but reads as no baked file, and
    // the city is baked below.
    if (std::filesystem::exists(BakedCityFile::PathFor(cityPath), missing)) return true;
    CityFile::City city;
    if (!CityFile::Load(cityPath, city, error)) return false;
    // The loader takes only plain names; a name is never a path here.
    if (!CityFile::IsPlainName(city.name)) {
        // The name becomes a file name in the scratch folder further down, so one holding path
        // parts could place the files elsewhere.
        error = cityPath + ": the city's name \"" + city.name + "\" is not a plain name";
        return false;
    }
    std::string text;
    if (!BusManager::GamePipeline().Run(city, text, error)) return false;
    if (Scene* authoring = SceneManager::GetActiveScene()) {
        // Destroyed objects stay among the roots until the frame below ends, so counting upwards
        // by index skips none of them.
        for (int i = 0; i < authoring->RootCount(); ++i)
            GameObject::Destroy(authoring->Root(i));
    }
    Engine::Current().Frame(Time::FixedDeltaTime());
    std::error_code noTemp;
    const std::filesystem::path folder = scratchFolder.empty()
                                             ? std::filesystem::temp_directory_path(noTemp)
                                             : std::filesystem::path(scratchFolder);
    const std::string base = (folder / city.name).string();
    // The scene builder finds the city and its bake through one shared base path, so the city file
    // has to be copied next to the new bake.
    const AtomicFile::Text original = AtomicFile::ReadText(cityPath, CityFile::kMostFileBytes);
    for (const AtomicFile::Result& written :
         {original.result,
          AtomicFile::Write(base + kCityExtension, std::string_view(original.text)),
          AtomicFile::Write(BakedCityFile::PathFor(base + kCityExtension),
                            std::string_view(text))}) {
        if (!written) {
            error = "cannot prepare the city in " + folder.string() + ": " + written.message;
            return false;
        }
    }
    // The base moves to the scratch folder only after the read and both writes have succeeded.
    cityBase = base;
    return true;
}

// An empty name takes the first line. The result points into `lines`, which must outlive it.
const CityLines::Line* FindLine(const CityLines& lines, const std::string& name) {
    for (const CityLines::Line& line : lines.lines) {
        if (name.empty() || line.name == name) return &line;
    }
    return nullptr;
}

// For a bus with num 3 the option may read "3", "bus3" or "buses/bus3"; the last part of its
// prefab path and its vehicletName are accepted too. The comparison is exact, including upper and
// lower case.
bool MatchesBus(const SingleTruck& truck, const std::string& wanted) {
    if (wanted == std::to_string(truck.num)) return true;
    if (wanted == "bus" + std::to_string(truck.num)) return true;
    if (wanted == "buses/bus" + std::to_string(truck.num)) return true;
    const std::string& prefab = truck.vehicletResourcesPatch;
    const std::size_t slash = prefab.rfind('/');
    return wanted == prefab.substr(slash == std::string::npos ? 0 : slash + 1) ||
           wanted == truck.vehicletName;
}

/// The catalogue bus the option names; else the smallest that the line
/// admits; else (a line no bus admits) the smallest, the one every new
/// profile owns.
const SingleTruck* ChooseBus(const std::string& wanted, int passengersReq, std::string& error) {
    // With 30 passengers required and buses for 20, 40 and 60, the one for 40 is chosen; with 80
    // required none is admitted and the one for 20 is taken. A bus asked for by name is returned
    // whatever its size, and a name that matches nothing leaves both pointers null, which ends in
    // the error.
    const SingleTruck* admitted = nullptr;
    const SingleTruck* smallest = nullptr;
    for (const SingleTruck* truck : Trucks::getObjects()) {
        if (!truck) continue;
        if (!wanted.empty()) {
            if (MatchesBus(*truck, wanted)) return truck;
            continue;
        }
        if (!smallest || truck->passengersNumber < smallest->passengersNumber) smallest = truck;
        if (truck->passengersNumber < passengersReq) continue;
        if (!admitted || truck->passengersNumber < admitted->passengersNumber) admitted = truck;
    }
    const SingleTruck* chosen = admitted ? admitted : smallest;
    if (!chosen) error = wanted.empty() ? "no bus in the catalogue" : "no bus \"" + wanted + "\"";
    return chosen;
}

/// The content path of the bus model whose prefab the catalogue entry names.
std::string ModelOf(const SingleTruck& truck, std::string& error) {
    const std::string& prefab = truck.vehicletResourcesPatch;
    // Without a slash, rfind returns npos and adding 1 wraps it to 0, so the whole text is the
    // name.
    const std::string name = prefab.substr(prefab.rfind('/') + 1);
    const nlohmann::json* index = Resources::LoadJson(BusPrefab::kIndexPath);
    if (index && index->is_object() && (*index)["buses"].is_array()) {
        for (const nlohmann::json& entry : (*index)["buses"]) {
            if (!entry.is_string()) continue;
            std::string ignored;
            // A model that fails to load is passed over and its message dropped, so one bad entry
            // does not stop the search through the others.
            const std::optional<BusModel> model = BusModel::Load(entry.get<std::string>(), ignored);
            if (model && model->name == name) return entry.get<std::string>();
        }
    }
    error = "no bus model builds " + prefab;
    return "";
}

void BuildHud(DriveScene& scene) {
    // Both registrations come before the building, since the desk is instantiated below by its
    // prefab path.
    LinePanels::RegisterPrefabs();
    CashDeskPrefab::Register();
    GameObject* hud = GameObject::Create("GameHUD");
    scene.hudCanvas = hud->AddComponent<Canvas>();
    scene.hud = LinePanels::BuildHud(hud->transform());
    GameObject* desk = Resources::Instantiate(CashDeskPrefab::kPrefabPath, &hud->transform());
    // The desk may end up null here; Build checks for that and refuses the scene.
    scene.desk = desk ? desk->GetComponent<UICash>() : nullptr;
    GameObject* controls = GameObject::Create("DesktopControls");
    controls->AddComponent<KeyboardInput>();
    controls->AddComponent<DesktopControls>();
}

// The bay's centre is the stop's "Trigger" child where there is one, else the stop itself, while
// the heading is taken from the stop in both cases. Height is dropped: the planner works in (x,
// z).
RoutePlanner::Bay BayOf(const BusStop& stop) {
    const Transform* trigger = stop.collider ? stop.collider->transform().Find("Trigger") : nullptr;
    const glm::vec3 centre = trigger ? trigger->Position() : stop.transform().Position();
    const glm::vec3 f = stop.transform().Forward();
    return {{centre.x, centre.z}, glm::normalize(glm::vec2(f.x, f.z))};
}

/// A city without a garage has its bus put on some lane, which may lead
/// nowhere near the line (a dead end): the bus then starts from the line's
/// terminal, where its first leg begins.
void StartWhereTheLineLeaves(Vehicle& bus, const BusLine& line, OrvRoadManager& roads) {
    if (line.busStops.size() < 2) return;
    const BusStop* first = line.busStops.front().Get();
    const BusStop* terminal = line.busStops.back().Get();
    if (!first || !terminal) return;
    const glm::vec3 at = bus.transform().Position();
    const glm::vec3 f = bus.transform().Forward();
    RoutePlanner planner(roads);
    std::string unreachable;
    // Only whether a way exists matters here; the planned path and the reason for a failure are
    // both thrown away.
    if (planner.PlanToBay({at.x, at.z}, glm::normalize(glm::vec2(f.x, f.z)), BayOf(*first),
                          kReachSettleMetres, unreachable))
        return;
    const RoutePlanner::Bay bay = BayOf(*terminal);
    // The bus keeps its own height and takes just the ground position and the heading from the
    // terminal.
    bus.transform().SetPositionAndRotation({bay.center.x, at.y, bay.center.y},
                                           terminal->transform().Rotation());
}

BusLine* LineNamed(LinesManager& lines, const std::string& name) {
    for (const ObjectPtr<BusLine>& line : lines.lines) {
        if (line && line->busName == name) return line.Get();
    }
    return nullptr;
}

}  // namespace

// Tries the text as a file first, then as a city name under the content root, then under its
// "cities" folder: "a" leads to "a.json" and "cities/a.json". An empty result means that nothing
// matched.
std::string DriveScene::CityPath(const std::string& city) {
    if (city.empty()) return "";
    const auto regularFile = [](const std::string& path) {
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
    };
    const auto absolute = [](const std::string& path) {
        // If the path cannot be made absolute it is returned as it was given, since the file is
        // already known to exist.
        std::error_code error;
        const std::filesystem::path full = std::filesystem::absolute(path, error);
        return error ? path : full.lexically_normal().string();
    };
    // A file named on the command line is taken from where the player stands.
    if (regularFile(city)) return absolute(city);
    for (const std::string& candidate : {Resources::PathOf(city + kCityExtension),
                                         Resources::PathOf("cities/" + city + kCityExtension)}) {
        if (regularFile(candidate)) return absolute(candidate);
    }
    return "";
}

bool DriveScene::LineNames(const std::string& cityPath, std::vector<std::string>& names,
                           std::string& error) {
    CityFile::City city;
    if (!CityFile::Load(cityPath, city, error)) return false;
    CityLines lines;
    if (!CityLines::Read(city, cityPath, lines, error)) return false;
    // Cleared only after both reads have succeeded, so a failure leaves the caller's list as it
    // was.
    names.clear();
    for (const CityLines::Line& line : lines.lines)
        names.push_back(line.name);
    return true;
}

std::unique_ptr<DriveScene> DriveScene::Build(const Options& options, std::string& error) {
    std::unique_ptr<DriveScene> scene(new DriveScene());
    const std::string cityPath =
        CityPath(options.city.empty() ? CityScene::FirstCity() : options.city);
    if (cityPath.empty() || cityPath.size() <= std::string(kCityExtension).size()) {
        error = "no city \"" + options.city + "\"";
        return nullptr;
    }
    // The line and the bus are chosen from the city file before it is built.
    CityFile::City city;
    CityLines cityLines;
    if (!CityFile::Load(cityPath, city, error) ||
        !CityLines::Read(city, cityPath, cityLines, error))
        return nullptr;
    const CityLines::Line* line = FindLine(cityLines, options.line);
    if (!line) {
        error = options.line.empty() ? city.name + " has no lines"
                                     : city.name + " has no line \"" + options.line + "\"";
        return nullptr;
    }
    const SingleTruck* truck = ChooseBus(options.bus, line->passengersReq, error);
    // The model is looked up only when a bus was found, so the message from ChooseBus is not
    // overwritten.
    const std::string model = truck ? ModelOf(*truck, error) : "";
    if (model.empty()) return nullptr;
    std::string cityBase;
    // Has to come before the scenes below are made: baking destroys the root objects of whichever
    // scene is active and runs a frame.
    if (!PrepareCity(cityPath, options.scratchFolder, cityBase, error)) return nullptr;

    AddEngineSystems();
    BuildStartScene();
    Scene& play = SceneManager::CreateScene(city.name);
    SceneManager::SetActiveScene(&play);
    // The camera that follows the bus: the road manager and the traffic
    // look for it (spawning around it, waking the cars near it).
    GameObject* camera = GameObject::Create("MainCamera");
    camera->tag = "MainCamera";
    scene->camera = camera->AddComponent<TrafficScenario::FollowCamera>();
    CityScene::Parts parts;
    if (!CityScene::Build(play, {cityBase, model, options.views}, parts, error)) return nullptr;
    if (!parts.lines) {
        error = city.name + " has no stops";
        return nullptr;
    }
    scene->cityName = parts.cityName;
    scene->roads = parts.roads;
    scene->lines = parts.lines;
    // The line chosen earlier is only data from the city file; its counterpart in the built scene
    // is found again by name.
    scene->line = LineNamed(*parts.lines, line->name);
    scene->bus = parts.bus;
    scene->trafficCars = parts.trafficCars;
    // The bus is moved before the camera is given its target and before the bus is announced as
    // selected, so both start from its final place.
    if (scene->line) StartWhereTheLineLeaves(*parts.bus, *scene->line, *parts.roads);
    scene->camera->target = &parts.bus->transform();
    BuildHud(*scene);
    if (!scene->desk) {
        error = "the ticket desk cannot be built (content/" +
                std::string(CashDeskContent::kDefaultPath) + ".json)";
        return nullptr;
    }
    if (options.map) scene->map = &MapHud::BuildMapCamera();
    // The garage hands the chosen bus over; the lines panel opens.
    if (GameEvents* events = GameEvents::GetInstance()) events->VehicleSelected(parts.bus);
    return scene;
}
