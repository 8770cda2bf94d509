#include "scenes/FreeDrive.h"

#include <memory>

#include "core/GameController.h"
#include "core/SingleMode.h"
#include "hubs/GameEvents.h"
#include "menus/DebugOverlay.h"
#include "menus/OptionsPopup.h"
#include "menus/TutorialManager.h"
#include "menus/UITutorialPopup.h"
#include "persistence/CitiesList.h"
#include "persistence/GameCity.h"
#include "persistence/GameProfiles.h"
#include "persistence/OrvPaymentSystem.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameSounds.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/services/MachineServices.h"
#include "platform/ui/Canvas.h"
#include "roads/view/CityLighting.h"
#include "scenes/BusButtons.h"
#include "scenes/DrivingControls.h"
#include "scenes/GameHud.h"
#include "scenes/GameScenes.h"
#include "scenes/detail/FreeDriveKeys.h"
#include "services/GameSoundSetup.h"
#include "services/OnlineScreens.h"
#include "services/radio/UIRadioStations.h"
#include "services/radio/UISimpleRadio.h"
#include "vehicle/AmbientAudioManager.h"
#include "vehicle/ChangeCamera.h"
#include "vehicle/CollisionRumble.h"
#include "vehicle/DayNight.h"
#include "vehicle/DesktopControls.h"
#include "vehicle/GamePadNotice.h"
#include "vehicle/GarageExit.h"
#include "vehicle/KeyboardInput.h"
#include "vehicle/Vehicle.h"
#include "vehicle/VehicleCameraController.h"

namespace {

/// Frames of the first frame the bus wakes in, seconds.
constexpr float kFirstFrameSeconds = 0.02f;
/// Above the HUD's canvases.
constexpr int kPadNoticeSortingOrder = 100;
/// Above the HUD, below the pads' notice.
constexpr int kTutorialSortingOrder = 90;
/// The UI layer.
constexpr int kUiLayer = 5;
/// The coins a new profile starts with.
constexpr int kStartCoins = 10000;
/// Under the HUD's panels: an open lines panel covers the radio.
constexpr int kRadioSortingOrder = -10;

/// The game's sound groups, on the engine's audio.
void DefineSounds() {
    if (AudioSystem* audio = AudioSystem::Current()) GameSounds::DefineGroups(*audio);
}

/// The main camera with the bus's driving views and the listener; the
/// garage's gate lets the chase out to its driving distance.
void AddCameras(FreeDrive::Parts& d) {
    GameObject* main = GameObject::Create("MainCamera");
    main->tag = "MainCamera";
    Camera* camera = main->AddComponent<Camera>();
    camera->farClipPlane = 900.0f;
    main->AddComponent<AudioListener>();
    d.cameras = main->AddComponent<VehicleCameraController>();
    d.cameras->isInGarage = d.city.startsInGarage;
    if (d.city.startsInGarage) {
        auto* gate = GameObject::Create("GarageGate")->AddComponent<GarageExit>();
        gate->bus = d.city.bus;
        gate->cameras = d.cameras;
        gate->position = d.city.garageGatePosition;
        gate->yawDegrees = d.city.garageGateYawDegrees;
        gate->size = d.city.garageGateSize;
    }
    d.main = main;
}

/// The map (its camera, the mini-map, the big map, the in-cab map, the
/// lines panel's preview) and the camera button with the drag surface; the
/// button, as the mini-map, keeps off the lines panel and the big map.
void AddMapAndCameraHud(FreeDrive::Parts& d) {
    d.map = MapHud::Build(d.lines.lines, d.city.bus);
    d.cameraHud = CameraHud::Build(static_cast<int>(d.city.bus->cameras.size()), d.map.miniMap);
    MapHud::ShowWhileDriving(*d.cameraHud.button->transform().Parent()->gameObject(), d.lines.lines,
                             d.map);
}

/// The game pads coming and going, over everything else.
void AddPadNotice() {
    GameObject* pads = GameObject::Create("GamePadNotice");
    pads->layer = kUiLayer;
    pads->AddComponent<Canvas>()->sortingOrder = kPadNoticeSortingOrder;
    pads->AddComponent<GamePadNotice>();
}

/// The driving HUD (`GameHud`: the HUD controller and its panels, the
/// instruments, the bus lines' panels and the ticket desk), with the game's
/// own pictures.
void AddGameHud(FreeDrive::Parts& d) {
    d.sprites = GameSprites::Install();
    d.gameHud = GameHud::Build();
    d.hud = d.gameHud.root;
    d.lines = d.gameHud.lines;
}

/// The tutorial's hints over everything but the pads' notice, shown at the
/// game's first moments (the first stop, the desk's first change, the first
/// line) once each.
void AddTutorial() {
    GameObject* manager = GameObject::Create("TutorialManager");
    manager->AddComponent<TutorialManager>();
    GameObject* canvas = GameObject::Create("TutorialCanvas");
    canvas->layer = kUiLayer;
    canvas->AddComponent<Canvas>()->sortingOrder = kTutorialSortingOrder;
    UITutorialPopup::Build(*canvas);
}

/// The bus radio with the stations of content/radio/stations.json, each a
/// child in dial order, and its display on the dashboard. Without stations
/// there is no radio: the error is logged and the game's check of what it
/// requires names it.
void AddRadio(FreeDrive::Parts& d) {
    std::string error;
    const auto stations = SingleRadioStation::LoadDefinitions(error);
    if (!stations) {
        Debug::LogError("the bus radio has no stations: " + error);
        return;
    }
    UIRadioStations* radio = UIRadioStations::Build(*GameObject::Create("Radio"), *stations);
    GameObject* canvas = GameObject::Create("RadioCanvas");
    canvas->layer = kUiLayer;
    canvas->AddComponent<Canvas>()->sortingOrder = kRadioSortingOrder;
    canvas->AddComponent<UISimpleRadio>()->radio = radio;
    d.radio = radio;
}

/// The player's profile: the first one stored, else a new "Player" (until
/// the profile screens exist the game opens straight into the city). Coins,
/// experience and the tasks met are kept with it from one game to the next.
void ChooseProfile() {
    GameController* game = GameController::GetInstance();
    if (!game || !game->gameProfiles) return;
    GameProfiles& profiles = *game->gameProfiles;
    const bool fresh = profiles.GetProfiles().empty();
    std::shared_ptr<GameProfiles::GameProfile> profile =
        fresh ? profiles.CreateSlot("Player", "", "") : profiles.GetProfiles().front();
    if (!profile) {
        Debug::LogError("no profile could be stored; progress is not kept");
        return;
    }
    game->SetSlot(profile, false);
    // A new profile's starting coins go into its wallet, as the profiles
    // menu gives them.
    if (fresh) OrvPaymentSystem::getInstance().addCoins(kStartCoins);
}

}  // namespace

void FreeDrive::AddDriving(Parts& d) {
    d.lighting = GameObject::Create("CityLighting")->AddComponent<CityLighting>();
    DefineSounds();
    GameObject* controls = GameObject::Create("DesktopInput");
    controls->AddComponent<KeyboardInput>();
    controls->AddComponent<DesktopControls>();
    controls->AddComponent<ScenesDetail::FreeDriveKeys>();
    controls->AddComponent<CollisionRumble>();
    AddCameras(d);
}

void FreeDrive::AddHud(Parts& d) {
    AddPadNotice();
    AddGameHud(d);
    AddMapAndCameraHud(d);
    AddTutorial();
    AddRadio(d);
    OnlineScreens::Build();
    OptionsPopup::Create();
    DebugOverlay::Create();
}

void FreeDrive::PlayTheCatalogueCity(const std::string& cityPath) {
    GameController* game = GameController::GetInstance();
    const CitiesList* list = CitiesList::Load();
    if (!game || !list) return;
    const std::string path = cityPath.empty() ? CityScene::FirstCity() : cityPath;
    for (GameCity* city : list->cities) {
        if (city && city->cityFile == path) game->currentCity = city;
    }
}

bool FreeDrive::Build(Engine& engine, const Options& options, Parts& d, std::string& error) {
    GameScenes::RegisterAll();
    if (!SceneManager::LoadSceneNow(GameScenes::kStartScene)) {
        error = "the start scene cannot be built";
        return false;
    }
    ChooseProfile();
    // The city's own level requirement counts on its lines, as from the map.
    PlayTheCatalogueCity(options.city);
    // The sound of the run: the manager's sources, the music, the options' levels.
    GameObject::Create("GameSound")->AddComponent<GameSoundSetup>();
    Scene& scene = SceneManager::CreateScene("FreeDrive");
    SceneManager::SetActiveScene(&scene);
    CityScene::Options city;
    city.city = options.city;
    city.bus = options.bus;
    LevelScene::Choice level;
    if (!options.level.empty() && (!LevelScene::Parse(options.level, level, error) ||
                                   !LevelScene::CityOf(level, city.city, error)))
        return false;
    if (level.mode && !level.mode->bus.empty()) city.bus = level.mode->bus;
    // A level is a closed course: the town's lights, none of its traffic.
    if (level.level) city.traffic = false;
    if (!CityScene::Build(scene, city, d.city, error)) return false;
    AddDriving(d);
    AddHud(d);
    // The bus wakes in the first frame; then it is the player's.
    engine.Frame(kFirstFrameSeconds);
    if (GameEvents* events = GameEvents::GetInstance()) events->VehicleSelected(d.city.bus);
    d.city.bus->Activate();
    if (level.level) {
        // The level has no lines: its referee, course and status instead of
        // the lines' HUD, which stays in the scene undrawn.
        if (Canvas* lines = d.hud->GetComponent<Canvas>()) lines->SetEnabled(false);
        if (!LevelScene::Add(level, *d.city.bus, d.level, error)) return false;
    }
    if (options.night) {
        if (DayNight* sky = FindObjectOfType<DayNight>()) sky->SetNight();
        if (AmbientAudioManager* city = AmbientAudioManager::Instance()) city->SetDayNight(false);
        d.city.bus->SwitchLights();
    }
    return true;
}

const std::vector<std::string>& FreeDrive::RequiredObjects() {
    static const std::vector<std::string> objects{
        // The start scene: the hubs, the game in progress, the player's buses,
        // the game's own services.
        "GameEvents", "HudEvents", "TruckEvents", "GameController", "VehiclesManager",
        "OrvAnalytics", "Rate", "SocialManager", "AchievementsManager",
        // The city and its bus service.
        "RoadManager", "Lines", "BusNPCManager",
        // What the player sees and drives with.
        "MainCamera", "DesktopInput", "CityLighting",
        // The driving HUD: its controller, readouts, corner buttons and the
        // bus lines' panels.
        "GameHUD", "GameUIController", "HudTop", "Instruments", "CabDashboard", "CornerButtons",
        "HudPanel", "BusStopPanel", "Notification", "LinesPanel", "MissionPanel", "CashDesk",
        DrivingControls::kObjectName, BusButtons::kObjectName,
        // The map and the camera's controls.
        "MapCamera", "MiniMap", "BigMap", "CameraSurface", "CameraButton",
        // The run's sound, the bus radio and the tutorial's hints.
        "GameSound", "Radio", "RadioCanvas", "TutorialManager", "TutorialCanvas",
        // The online services' screens and their menu (F2).
        "OnlineCanvas",
        // The options popup and the game's log.
        "OptionsPopup", "DebugOverlay"};
    return objects;
}

std::vector<std::string> FreeDrive::Missing() {
    std::vector<std::string> missing;
    for (const std::string& service : MachineServices::Missing())
        missing.push_back("service " + service);
    for (const std::string& object : RequiredObjects()) {
        if (!GameObject::Find(object)) missing.push_back("scene object " + object);
    }
    return missing;
}
