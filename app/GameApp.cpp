#include "GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "FreeDrive.h"
#include "LookShots.h"
#include "ScratchDataFolder.h"
#include "busline/BusLineLinks.h"
#include "busline/CashDeskPrefab.h"
#include "busline/HudTheme.h"
#include "busline/LinePanels.h"
#include "busline/detail/BusServiceLinks.h"
#include "core/CityScene.h"
#include "core/GameController.h"
#include "core/GameControllerLinks.h"
#include "core/GameEvents.h"
#include "core/GameScenes.h"
#include "menus/TutorialManager.h"
#include "menus/UITutorialPopup.h"
#include "menus/art/GameSprites.h"
#include "persistence/GameProfiles.h"
#include "persistence/OnlineSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameSounds.h"
#include "platform/audio/SoundGroups.h"
#include "platform/input/Input.h"
#include "platform/net/CurlNetService.h"
#include "platform/net/Network.h"
#include "platform/net/NetworkSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/UISprites.h"
#include "platform/render/UIView.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/window/GamePadSystem.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "roads/OrvNode.h"
#include "roads/OrvRoadManager.h"
#include "roads/view/CityLighting.h"
#include "services/GameSoundSetup.h"
#include "vehicle/AmbientAudioManager.h"
#include "vehicle/CabCamera.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/CollisionRumble.h"
#include "vehicle/DayNight.h"
#include "vehicle/DesktopControls.h"
#include "vehicle/DrivingCameraSwitch.h"
#include "vehicle/GamePadNotice.h"
#include "vehicle/KeyboardInput.h"
#include "vehicle/RainFollower.h"
#include "vehicle/Vehicle.h"
#include "vehicle/VehicleLinks.h"
#include "vehicle/view/DrivingOverlay.h"

namespace {

constexpr float kLongestFrameSeconds = 0.1f;
/// Frames of the screenshot run: one physics step each.
constexpr float kShotFrameSeconds = 0.02f;
constexpr int kTrafficWarmUpFrames = 600;
constexpr int kSettleFrames = 10;
constexpr int kDriveFrames = 75;
constexpr int kViewFrames = 8;
/// Long enough for the rain to fade in fully (800 ÷ 150 s).
constexpr int kRainFrames = 300;
/// Above the HUD's canvases.
constexpr int kPadNoticeSortingOrder = 100;
/// Above the HUD, below the pads' notice.
constexpr int kTutorialSortingOrder = 90;

/// The free drive's own key: N switches day and night (until a line is
/// chosen, whose time of day then holds).
class FreeDriveKeys : public Component {
public:
    void Update() override {
        if (!Input::GetKeyDown(KeyCode::N)) return;
        if (DayNight* sky = FindObjectOfType<DayNight>()) {
            if (sky->isDay)
                sky->SetNight();
            else
                sky->SetDay();
            if (AmbientAudioManager* city = AmbientAudioManager::Instance())
                city->SetDayNight(sky->isDay);
        }
    }
};

void WireSounds() {
    if (AudioSystem* audio = AudioSystem::Current()) GameSounds::DefineGroups(*audio);
    if (!VehicleLinks::playSoundGroup)
        VehicleLinks::playSoundGroup = [](const std::string& group, float volume) {
            SoundGroups::PlaySound(group, volume);
        };
    if (!VehicleLinks::stopAudioBus)
        VehicleLinks::stopAudioBus = [](const std::string& bus) { SoundGroups::StopBus(bus); };
}

/// Space takes a screenshot into the screenshot folder, each under a name
/// of its own ("screenshot1", "screenshot1-2", …) so none is overwritten.
void WireScreenshots() {
    GameControllerLinks::captureScreenshot = [](const std::string& name, int superSize) {
        std::string file = name;
        for (int n = 2; std::filesystem::exists(ScreenCapture::ResolvePath(file)); ++n)
            file = name + "-" + std::to_string(n);
        ScreenCapture::CaptureScreenshot(file, superSize);
        std::printf("citybus: screenshot %s\n", ScreenCapture::ResolvePath(file).c_str());
        std::fflush(stdout);
    };
}

/// The main camera with both driving views, the listener and the switch.
void AddCameras(FreeDrive& d) {
    GameObject* main = GameObject::Create("MainCamera");
    main->tag = "MainCamera";
    Camera* camera = main->AddComponent<Camera>();
    camera->farClipPlane = 900.0f;
    main->AddComponent<AudioListener>();
    d.chase = main->AddComponent<ChaseCamera>();
    d.chase->target = d.city.bus;
    main->AddComponent<CabCamera>()->target = d.city.bus;
    d.cameras = main->AddComponent<DrivingCameraSwitch>();
    d.main = main;
}

/// The node with the most streets (the first of equals).
glm::vec3 BusiestJunction(const OrvRoadManager& roads) {
    glm::vec3 best(0.0f);
    std::size_t most = 0;
    for (const OrvNode* node : roads.gameObject()->GetComponentsInChildren<OrvNode>(true)) {
        if (node->connectedNodes.size() <= most) continue;
        most = node->connectedNodes.size();
        best = node->Position();
    }
    return best;
}

void AddOverlay(FreeDrive& d) {
    GameObject* canvas = GameObject::Create("FreeDriveOverlay");
    canvas->layer = 5;
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<DrivingOverlay>()->target = d.city.bus;
    d.overlay = canvas;
    // Game pads coming and going, over everything else.
    GameObject* pads = GameObject::Create("GamePadNotice");
    pads->layer = 5;
    pads->AddComponent<Canvas>()->sortingOrder = kPadNoticeSortingOrder;
    pads->AddComponent<GamePadNotice>();
}

/// The driving HUD of the bus lines: the lines panel (it opens when the bus
/// is selected), the line's stops and clock, the stop panel with the door
/// buttons, the result screen, and the ticket desk.
GameObject* AddLineHud() {
    const GameSprites::Installed sprites = GameSprites::Install();
    std::printf(
        "citybus: %zu UI pictures on a %d px atlas, %s\n", sprites.count, sprites.sheetSize,
        sprites.fromCache
            ? "from the cache"
            : ("painted in " + std::to_string(static_cast<int>(sprites.paintSeconds * 1000.0)) +
               " ms and cached")
                  .c_str());
    LinePanels::RegisterPrefabs();
    CashDeskPrefab::Register();
    GameObject* hud = GameObject::Create("GameHUD");
    hud->layer = 5;
    hud->AddComponent<Canvas>();
    LinePanels::BuildHud(hud->transform());
    Resources::Instantiate(CashDeskPrefab::kPrefabPath, &hud->transform());
    hud->AddComponent<HudTheme>();
    return hud;
}

/// The tutorial's hints over everything but the pads' notice, shown at the
/// game's first moments (the first stop, the desk's first change, the first
/// line) once each.
void AddTutorial() {
    GameObject* manager = GameObject::Create("TutorialManager");
    manager->AddComponent<TutorialManager>();
    GameObject* canvas = GameObject::Create("TutorialCanvas");
    canvas->layer = 5;
    canvas->AddComponent<Canvas>()->sortingOrder = kTutorialSortingOrder;
    UITutorialPopup::Build(*canvas);
    BusLineLinks::showTutorial = [](const std::string& id) {
        TutorialManager::ShowTutorialPopup(id);
    };
    citybus::busline::BusServiceLinks::showTutorialPopup = [](std::string_view id) {
        TutorialManager::ShowTutorialPopup(id);
    };
}

/// The player's profile: the first one stored, else a new "Player" (until
/// the profile screens exist the game opens straight into the city). Coins,
/// experience and the tasks met are kept with it from one game to the next.
void ChooseProfile() {
    GameController* game = GameController::GetInstance();
    if (!game || !game->gameProfiles) return;
    GameProfiles& profiles = *game->gameProfiles;
    std::shared_ptr<GameProfiles::GameProfile> profile = profiles.GetProfiles().empty()
                                                             ? profiles.CreateSlot("Player", "", "")
                                                             : profiles.GetProfiles().front();
    if (!profile) {
        std::fprintf(stderr, "citybus: no profile could be stored; progress is not kept\n");
        return;
    }
    game->SetSlot(profile, false);
    std::printf("citybus: playing as %s (level %d, %d coins)\n", profile->profileName.c_str(),
                profile->GetLevel(), profile->coins());
}

/// Builds the city scene and everything the player needs in it.
bool BuildFreeDrive(Engine& engine, const FreeDriveOptions& options, FreeDrive& d) {
    GameScenes::RegisterAll();
    if (!SceneManager::LoadSceneNow(GameScenes::kStartScene)) return false;
    ChooseProfile();
    // The sound of the run: the manager's sources, the music, the options' levels.
    GameObject::Create("GameSound")->AddComponent<GameSoundSetup>();
    Scene& scene = SceneManager::CreateScene("FreeDrive");
    SceneManager::SetActiveScene(&scene);
    CityScene::Options city;
    city.city = options.city;
    city.bus = options.bus;
    std::string error;
    if (!CityScene::Build(scene, city, d.city, error)) {
        std::fprintf(stderr, "citybus: cannot build the city: %s\n", error.c_str());
        return false;
    }
    d.lighting = GameObject::Create("CityLighting")->AddComponent<CityLighting>();
    WireSounds();
    WireScreenshots();
    GameObject* controls = GameObject::Create("DesktopInput");
    controls->AddComponent<KeyboardInput>();
    controls->AddComponent<DesktopControls>();
    controls->AddComponent<FreeDriveKeys>();
    controls->AddComponent<CollisionRumble>();
    AddCameras(d);
    AddOverlay(d);
    d.hud = AddLineHud();
    AddTutorial();
    // The bus wakes in the first frame; then it is the player's.
    engine.Frame(kShotFrameSeconds);
    if (GameEvents* events = GameEvents::GetInstance()) events->VehicleSelected(d.city.bus);
    d.city.bus->Activate();
    if (options.night) {
        if (DayNight* sky = FindObjectOfType<DayNight>()) sky->SetNight();
        if (AmbientAudioManager* city = AmbientAudioManager::Instance()) city->SetDayNight(false);
        d.city.bus->SwitchLights();
    }
    d.chase->Snap();
    std::printf("citybus: free drive in %s with %s at (%.1f, %.1f, %.1f)\n",
                d.city.cityName.c_str(), d.city.bus->gameObject()->name.c_str(),
                d.city.spawnPosition.x, d.city.spawnPosition.y, d.city.spawnPosition.z);
    std::fflush(stdout);
    return true;
}

int RunWindowed(Engine& engine, const FreeDrive& d) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!engine.QuitRequested()) {
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.Frame(std::clamp(dt, 0.001f, kLongestFrameSeconds));
    }
    const glm::vec3 at = d.city.bus->transform().Position();
    std::printf("citybus: free drive ended with the bus %.0f m from where it started\n",
                glm::distance(at, d.city.spawnPosition));
    return 0;
}

void Frames(Engine& engine, int count) {
    for (int i = 0; i < count; ++i)
        engine.Frame(kShotFrameSeconds);
}

/// Drives off with the throttle held, then takes the chase, in-cab and
/// night pictures, each after the view has settled.
int RunScreenshots(Engine& engine, FreeDrive& d, RenderSystem& render, const std::string& folder) {
    std::filesystem::create_directories(folder);
    int failures = 0;
    auto token =
        ScreenCapture::screenshotTaken.AddListener([&failures](const std::string& path, bool ok) {
            std::printf("citybus: %s %s\n", ok ? "wrote" : "FAILED to write", path.c_str());
            if (!ok) ++failures;
        });
    const auto shot = [&](const char* name) {
        ScreenCapture::CaptureScreenshot((std::filesystem::path(folder) / name).string());
        Frames(engine, 2);
        const RenderStats& s = render.LastFrameStats();
        std::printf("citybus: %-24s draw calls %d (shadows %d), triangles %d\n", name, s.drawCalls,
                    s.shadowDrawCalls, s.triangles);
    };
    // The views first without the lines' HUD over them, then the HUD.
    d.hud->SetActive(false);
    // The traffic comes out first: the city runs a while undrawn.
    Camera* camera = d.main->GetComponent<Camera>();
    camera->SetEnabled(false);
    Frames(engine, kTrafficWarmUpFrames);
    camera->SetEnabled(true);
    Frames(engine, kSettleFrames);
    // The throttle key held, as the window's feed holds it while W is down.
    Input::SetKey(KeyCode::W, true);
    Frames(engine, kDriveFrames);
    Input::SetKey(KeyCode::W, false);
    Frames(engine, kViewFrames);
    shot("free_drive_chase.png");
    d.cameras->Show(DrivingCameraSwitch::View::Cab);
    Frames(engine, kViewFrames);
    shot("free_drive_cab.png");
    // Rain in the cab: the streaks and the wet windshield.
    if (RainFollower* rain = FindObjectOfType<RainFollower>()) {
        // The rain fades in undrawn (each drawn frame is slow on a software renderer).
        rain->RainActivate();
        camera->SetEnabled(false);
        Frames(engine, kRainFrames);
        camera->SetEnabled(true);
        Frames(engine, kViewFrames);
        shot("free_drive_rain_cab.png");
        rain->RainDisactivate();
        rain->currentParticlesCount = rain->currentRainCutoff = 0.0f;
        rain->FadeRain(RainFollower::RainFadeDir::RainFadeOut, 0.0f);
        Frames(engine, kViewFrames);
    }
    d.cameras->Show(DrivingCameraSwitch::View::Chase);
    d.chase->Snap();
    d.hud->SetActive(true);
    Frames(engine, kViewFrames);
    shot("free_drive_lines.png");
    d.hud->SetActive(false);
    // The first stop's hint as the player first sees it.
    if (UITutorialPopup* popup = FindObjectOfType<UITutorialPopup>(true)) {
        for (const TutorialData& hint : TutorialData::LoadFolder(TutorialManager::kFolder)) {
            if (hint.id != "FirstStop") continue;
            popup->Display(hint);
            Frames(engine, 2);
            shot("free_drive_hint.png");
            popup->Hide();
        }
    }
    DayNight* sky = FindObjectOfType<DayNight>();
    sky->SetNight();
    if (d.city.bus->lightsType == Vehicle::LightsTypes::NONE) d.city.bus->SwitchLights();
    Frames(engine, kViewFrames);
    shot("free_drive_night.png");
    // From above the town's busiest junction, to look the city over.
    sky->SetDay();
    d.cameras->SetEnabled(false);
    d.chase->SetEnabled(false);
    d.main->GetComponent<CabCamera>()->SetEnabled(false);
    const glm::vec3 centre = BusiestJunction(*d.city.roads);
    d.main->transform().SetPosition(centre + glm::vec3(-18.0f, 55.0f, -30.0f));
    d.main->transform().LookAt(centre);
    Frames(engine, kViewFrames);
    shot("free_drive_overview.png");
    // The clouds over the city, from high above its edge.
    d.main->transform().SetPosition(centre + glm::vec3(-420.0f, 260.0f, -420.0f));
    d.main->transform().LookAt(centre + glm::vec3(0.0f, 120.0f, 0.0f));
    Frames(engine, kViewFrames);
    shot("free_drive_clouds.png");
    ScreenCapture::screenshotTaken.RemoveListener(token);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int RunFreeDrive(const FreeDriveOptions& options) {
    QualitySettings::SetQualityLevel(options.quality);
    // The screenshot run plays in a data folder of its own: no profile of
    // the player's is made or changed by it.
    std::optional<ScratchDataFolder> scratch;
    if (!options.screenshotDir.empty()) scratch.emplace();
    // The network starts only once the run's data folder is settled: the
    // server address and the installation's token live in its store.
    if (options.serverGiven) OnlineSettings::SetServerAddress(options.server);
    Network::SetService(std::make_unique<CurlNetService>(OnlineSettings::ServerAddress()));
    // The window outlives the engine: the renderer lets go of GL at shutdown.
    WindowOptions windowOptions;
    windowOptions.title = "citybus";
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.vsync = options.screenshotDir.empty();
    std::unique_ptr<Window> window = Window::Create(windowOptions);
    if (!window) return 1;
    int result = 1;
    {
        Engine engine(EngineOptions{options.seed});
        engine.AddSystem(AudioSystem::Create());
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        // Before the window's feed, so a pad pulled out is released in the same frame.
        engine.AddSystem(std::make_unique<GamePadSystem>());
        WindowSystem* windowSystem = engine.AddSystem(std::make_unique<WindowSystem>(*window));
        std::unique_ptr<RenderSystem> render = RenderSystem::CreateForWindow(*windowSystem);
        if (!render) return 1;
        RenderSystem* renderSystem = engine.AddSystem(std::move(render));
        engine.AddSystem(std::make_unique<UIEventSystem>());
        // The panels count up and slide with tweens (the result screen, the
        // desk's money, the experience gauge).
        engine.AddSystem(std::make_unique<TweenSystem>());
        engine.AddSystem(std::make_unique<NetworkSystem>());
        UIView* uiView = engine.AddSystem(std::make_unique<UIView>(*windowSystem, *renderSystem));
        FreeDrive drive;
        if (BuildFreeDrive(engine, options, drive)) {
            if (options.screenshotDir.empty())
                result = RunWindowed(engine, drive);
            else if (options.look || options.lookPanelsOnly)
                result = RunLookShots(engine, drive, *renderSystem, *uiView, options.screenshotDir,
                                      options.lookPanelsOnly);
            else
                result = RunScreenshots(engine, drive, *renderSystem, options.screenshotDir);
        }
    }
    RenderSettings::Reset();
    MaterialLibrary::Clear();
    UISprites::Clear();
    return result;
}
