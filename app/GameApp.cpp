#include "GameApp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "CameraShots.h"
#include "LevelShots.h"
#include "LookShots.h"
#include "OnlineShots.h"
#include "OptionsShots.h"
#include "ProgressSaver.h"
#include "QuitSignals.h"
#include "RoadShots.h"
#include "ScratchDataFolder.h"
#include "WindowEngine.h"
#include "WindowServices.h"
#include "busline/LinesPanel.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "menus/TutorialData.h"
#include "menus/TutorialManager.h"
#include "menus/UITutorialPopup.h"
#include "menus/art/GameSprites.h"
#include "persistence/GameProfiles.h"
#include "persistence/GameSettings.h"
#include "persistence/OnlineSettings.h"
#include "persistence/ProfileInPlay.h"
#include "platform/animation/Animator.h"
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
#include "platform/ui/UINavigation.h"
#include "platform/window/GamePadSystem.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "roads/OrvNode.h"
#include "roads/OrvRoadManager.h"
#include "roads/view/CityLighting.h"
#include "scenes/FreeDrive.h"
#include "scenes/GameScenes.h"
#include "vehicle/CollisionRumble.h"
#include "vehicle/DayNight.h"
#include "vehicle/DesktopControls.h"
#include "vehicle/GamePadNotice.h"
#include "vehicle/KeyboardInput.h"
#include "vehicle/RainFollower.h"
#include "vehicle/Vehicle.h"
#include "vehicle/VehicleCameraController.h"

namespace {

/// Frames of the screenshot run: one physics step each.
constexpr float kShotFrameSeconds = 0.02f;
constexpr int kTrafficWarmUpFrames = 600;
constexpr int kSettleFrames = 10;
constexpr int kDriveFrames = 75;
constexpr int kViewFrames = 8;
/// Long enough for the rain to fade in fully (800 ÷ 150 s).
constexpr int kRainFrames = 300;
/// At most this many frames to wait for the wipers at the top of a sweep.
constexpr int kWiperFrames = 240;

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

int RunWindowed(Engine& engine, const FreeDrive::Parts& d) {
    WindowEngine::PlayUntilClosed(engine);
    const glm::vec3 at = d.city.bus->transform().Position();
    std::printf("citybus: free drive ended with the bus %.0f m from where it started\n",
                glm::distance(at, d.city.spawnPosition));
    std::fflush(stdout);
    return 0;
}

void Frames(Engine& engine, int count) {
    for (int i = 0; i < count; ++i)
        engine.Frame(kShotFrameSeconds);
}

/// Drives off with the throttle held, then takes the chase, in-cab and
/// night pictures, each after the view has settled.
int RunScreenshots(Engine& engine, FreeDrive::Parts& d, RenderSystem& render,
                   const std::string& folder) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made || !std::filesystem::is_directory(folder, made)) {
        std::fprintf(stderr, "citybus: cannot make the screenshot folder %s: %s\n", folder.c_str(),
                     made ? made.message().c_str() : "a file of that name is in the way");
        return 1;
    }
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
    // The views first with the driving HUD but without the lines panel
    // (open since the bus was chosen) over them, then the panel.
    GameObject* lines = d.gameHud.lines.lines ? d.gameHud.lines.lines->gameObject() : nullptr;
    if (lines) lines->SetActive(false);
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
    d.cameras->ShowCamera(VehicleCameraController::kInsideCamera);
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
        // The wipers on: the blades sweep the water off.
        if (HudEvents* hud = HudEvents::GetInstance()) hud->TurnOnWipers();
        // Pictured at the top of a sweep, waited for undrawn.
        const Animator* wipers = d.city.bus->WiperAnimator();
        camera->SetEnabled(false);
        for (int frame = 0; frame < kWiperFrames; ++frame) {
            Frames(engine, 1);
            const float cycle = wipers ? wipers->NormalizedTime() : 0.5f;
            if (!wipers || (wipers->IsInState("Wiping") && cycle - std::floor(cycle) > 0.45f &&
                            cycle - std::floor(cycle) < 0.6f))
                break;
        }
        camera->SetEnabled(true);
        shot("free_drive_rain_wipers_cab.png");
        if (HudEvents* hud = HudEvents::GetInstance()) hud->TurnOffWipers();
        rain->RainDisactivate();
        rain->currentParticlesCount = rain->currentRainCutoff = 0.0f;
        rain->FadeRain(RainFollower::RainFadeDir::RainFadeOut, 0.0f);
        Frames(engine, kViewFrames);
    }
    d.cameras->ShowCamera(VehicleCameraController::kChaseCamera);
    if (lines) lines->SetActive(true);
    Frames(engine, kViewFrames);
    shot("free_drive_lines.png");
    if (lines) lines->SetActive(false);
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
    // The right indicator lit, the lines panel closed: the bus's lamps at the
    // back and the lamp on the HUD's button.
    if (HudEvents* hud = HudEvents::GetInstance()) hud->TurnLightClicked(TurnDirections::RIGHT);
    shot("free_drive_night_indicator.png");
    if (HudEvents* hud = HudEvents::GetInstance()) hud->TurnLightClicked(TurnDirections::RIGHT);
    // From above the town's busiest junction, to look the city over.
    sky->SetDay();
    d.cameras->SetEnabled(false);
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

/// Builds the game as the window plays it and tells the player where.
bool Build(Engine& engine, const FreeDriveOptions& options, FreeDrive::Parts& drive) {
    FreeDrive::Options game;
    game.city = options.city;
    game.bus = options.bus;
    game.night = options.night;
    game.level = options.level;
    std::string error;
    if (!FreeDrive::Build(engine, game, drive, error)) {
        std::fprintf(stderr, "citybus: cannot build the game: %s\n", error.c_str());
        return false;
    }
    const GameSprites::Installed& sprites = drive.sprites;
    std::printf(
        "citybus: %zu UI pictures on a %d px atlas, %s\n", sprites.count, sprites.sheetSize,
        sprites.fromCache
            ? "from the cache"
            : ("painted in " + std::to_string(static_cast<int>(sprites.paintSeconds * 1000.0)) +
               " ms and cached")
                  .c_str());
    // What the game requires and did not get is said, not played around.
    for (const std::string& missing : FreeDrive::Missing())
        Debug::LogError("the game lacks its " + missing);
    if (const GameProfiles::GameProfile* profile = ProfileInPlay::Profile()) {
        std::printf("citybus: playing as %s (level %d, %d coins)\n", profile->profileName.c_str(),
                    profile->GetLevel(), profile->coins());
    }
    std::printf("citybus: free drive in %s with %s at (%.1f, %.1f, %.1f)\n",
                drive.city.cityName.c_str(), drive.city.bus->gameObject()->name.c_str(),
                drive.city.spawnPosition.x, drive.city.spawnPosition.y, drive.city.spawnPosition.z);
    std::fflush(stdout);
    return true;
}

}  // namespace

int RunFreeDrive(const FreeDriveOptions& options) {
    UseWindowServices();
    QualitySettings::SetQualityLevel(options.quality);
    // The screenshot run plays in a data folder of its own: no profile of
    // the player's is made or changed by it.
    std::optional<ScratchDataFolder> scratch;
    if (!options.screenshotDir.empty()) scratch.emplace();
    // The kept graphics quality applies as the settings are read; a level
    // asked for on the command line then holds over it for this run.
    GameSettings::GetInstance();
    if (options.qualityGiven) QualitySettings::SetQualityLevel(options.quality);
    // The network starts only once the run's data folder is settled: the
    // server address and the installation's token live in its store.
    if (options.serverGiven) OnlineSettings::SetServerAddress(options.server);
    if (!options.musicFolder.empty())
        GameSettings::GetInstance().SetMusicFolder(
            std::filesystem::absolute(options.musicFolder).lexically_normal().string());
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
        const WindowEngine::Systems systems = WindowEngine::AddSystems(engine, *window);
        if (!systems.render) return 1;
        RenderSystem* renderSystem = systems.render;
        UIView* uiView = systems.ui;
        FreeDrive::Parts drive;
        if (Build(engine, options, drive)) {
            if (options.screenshotDir.empty())
                result = RunWindowed(engine, drive);
            else if (options.online)
                result =
                    RunOnlineShots(engine, drive, *renderSystem, *uiView, options.screenshotDir);
            else if (!options.level.empty())
                result = RunLevelShots(engine, drive, *renderSystem, options.screenshotDir);
            else if (options.road)
                result = RunRoadShots(engine, drive, *renderSystem, options.screenshotDir);
            else if (options.lookOptions)
                result = RunOptionsShots(engine, drive, *renderSystem, *uiView,
                                         options.screenshotDir, options.lookPanelsOnly);
            else if (options.cameras)
                result = RunCameraShots(engine, drive, *renderSystem, options.screenshotDir);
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
