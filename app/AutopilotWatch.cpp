#include "AutopilotWatch.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GameApp.h"
#include "HeadlessRun.h"
#include "QuitSignals.h"
#include "ScratchDataFolder.h"
#include "busline/BusLine.h"
#include "busline/HudTheme.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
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
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "roads/view/CityLighting.h"
#include "services/autopilot/Autopilot.h"
#include "services/autopilot/AutopilotReport.h"
#include "services/autopilot/DriveScene.h"
#include "services/autopilot/InputFrame.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/Vehicle.h"
#include "vehicle/view/DrivingOverlay.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 50.0f;
/// Game seconds between the pictures of `--screenshot`.
constexpr float kPictureEverySeconds = 10.0f;
/// How long before a picture the city is drawn again (the views settle).
constexpr float kDrawBeforePictureSeconds = 0.1f;
/// The window stays on the finished line this long before it closes.
constexpr float kLingerSeconds = 5.0f;
constexpr float kFarClipMetres = 900.0f;
constexpr int kUiLayer = 5;

/// What a player sees of the run: the chase camera with the listener, day
/// or night as the line wants, the driving overlay and the HUD's colours.
Camera* AddViews(DriveScene& scene) {
    GameObject* eye = GameObject::Create("WatchCamera");
    Camera* camera = eye->AddComponent<Camera>();
    camera->farClipPlane = kFarClipMetres;
    eye->AddComponent<AudioListener>();
    ChaseCamera* chase = eye->AddComponent<ChaseCamera>();
    chase->target = scene.bus.Get();
    chase->Snap();
    auto* lighting = GameObject::Create("CityLighting")->AddComponent<CityLighting>();
    lighting->SetNight(scene.line && scene.line->dayCycle == BusLine::DayCycle::NIGHT);
    GameObject* overlay = GameObject::Create("WatchOverlay");
    overlay->layer = kUiLayer;
    // Under the HUD: the ticket desk covers the speed, not the other way.
    overlay->AddComponent<Canvas>()->sortingOrder = -1;
    overlay->AddComponent<DrivingOverlay>()->target = scene.bus.Get();
    if (Canvas* hud = scene.hudCanvas.Get()) hud->gameObject()->AddComponent<HudTheme>();
    return camera;
}

}  // namespace

int RunAutopilotWatch(const HeadlessOptions& options, const FreeDriveOptions& play) {
    QualitySettings::SetQualityLevel(play.quality);
    WindowOptions windowOptions;
    windowOptions.title = "citybus - autopilot";
    windowOptions.width = play.width;
    windowOptions.height = play.height;
    windowOptions.vsync = true;
    std::unique_ptr<Window> window = Window::Create(windowOptions);
    if (!window) {
        std::fprintf(stderr, "citybus: no window for the autopilot; add --headless\n");
        return 1;
    }
    ScratchDataFolder data;
    // The path search and the traffic log their chatter at info level.
    if (!std::getenv("CITYBUS_LOG_LEVEL")) Debug::SetConsoleLevel(LogType::Warning);
    int result = 1;
    {
        Engine engine(EngineOptions{options.seed});
        engine.AddSystem(AudioSystem::Create());
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        WindowSystem* windowSystem = engine.AddSystem(std::make_unique<WindowSystem>(*window));
        // The autopilot holds the pedals, the steering axis and the pointer
        // itself; the window's keys and mouse leave them be.
        windowSystem->feedsKeyAxes = false;
        windowSystem->feedsPointer = false;
        std::unique_ptr<RenderSystem> render = RenderSystem::CreateForWindow(*windowSystem);
        if (!render) return 1;
        RenderSystem* renderSystem = engine.AddSystem(std::move(render));
        engine.AddSystem(std::make_unique<UIEventSystem>());
        // The autopilot works the panels through Input, as it does headless.
        engine.AddSystem(std::make_unique<UIView>(*windowSystem, *renderSystem))->feedsPointer =
            false;
        DriveScene::Options sceneOptions{options.city, options.line, options.bus, data.Path()};
        sceneOptions.views = true;
        std::string error;
        std::unique_ptr<DriveScene> scene = DriveScene::Build(sceneOptions, error);
        if (!scene) {
            std::fprintf(stderr, "citybus: %s\n", error.c_str());
            return 1;
        }
        Camera* camera = AddViews(*scene);
        // Taking pictures, the city is drawn only for them: the run goes at
        // the simulation's pace in between.
        const bool picturesOnly = !play.screenshotDir.empty();
        Autopilot pilot(*scene);
        std::printf("citybus autopilot (watched): %s, line %s, seed %llu\n",
                    scene->cityName.c_str(), scene->line->busName.c_str(),
                    static_cast<unsigned long long>(options.seed));
        if (!play.screenshotDir.empty()) {
            std::error_code made;
            std::filesystem::create_directories(play.screenshotDir, made);
            if (made || !std::filesystem::is_directory(play.screenshotDir, made)) {
                std::fprintf(stderr, "citybus: cannot make the screenshot folder %s: %s\n",
                             play.screenshotDir.c_str(),
                             made ? made.message().c_str() : "a file of that name is in the way");
                return 1;
            }
        }
        InputFrame previous;
        float nextPicture = kPictureEverySeconds;
        int pictures = 0;
        float doneAt = -1.0f;
        while (!engine.QuitRequested() && !QuitSignals::Requested()) {
            const InputFrame inputs = pilot.NextFrame();
            inputs.Apply(previous);
            previous = inputs;
            engine.Frame(kFrameSeconds);
            for (const std::string& line : pilot.TakeNews())
                std::printf("  %s\n", line.c_str());
            std::fflush(stdout);
            const float now = Time::GameTime();
            if (picturesOnly) camera->SetEnabled(now >= nextPicture - kDrawBeforePictureSeconds);
            if (picturesOnly && now >= nextPicture) {
                nextPicture += kPictureEverySeconds;
                char name[32];
                std::snprintf(name, sizeof name, "watch_%03d.png", ++pictures);
                ScreenCapture::CaptureScreenshot(
                    (std::filesystem::path(play.screenshotDir) / name).string());
            }
            if (pilot.Done() && doneAt < 0.0f) doneAt = now;
            if (doneAt >= 0.0f && now - doneAt > kLingerSeconds) break;
        }
        const AutopilotReport& report = pilot.Report();
        std::printf("%s", report.ToText().c_str());
        result = report.finished ? 0 : 1;
        if (QuitSignals::Requested()) {
            std::printf("citybus: stopped on %s\n", QuitSignals::Name());
            result = 0;
        }
    }
    RenderSettings::Reset();
    MaterialLibrary::Clear();
    UISprites::Clear();
    return result;
}
