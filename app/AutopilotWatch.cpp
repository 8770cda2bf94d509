#include "AutopilotWatch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "GameApp.h"
#include "HeadlessRun.h"
#include "QuitSignals.h"
#include "ScratchDataFolder.h"
#include "WindowServices.h"
#include "busline/BusLine.h"
#include "busline/HudTheme.h"
#include "busline/MapHud.h"
#include "busline/view/DrivingOverlay.h"
#include "menus/art/GameSprites.h"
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
#include "services/autopilot/KeyScript.h"
#include "vehicle/CameraHud.h"
#include "vehicle/ChangeCamera.h"
#include "vehicle/Vehicle.h"
#include "vehicle/VehicleCameraController.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 50.0f;
/// Game seconds between the pictures of `--screenshot`.
constexpr float kPictureEverySeconds = 10.0f;
/// How long before a picture the city is drawn again (the views settle).
constexpr float kDrawBeforePictureSeconds = 0.1f;
/// The window stays on the finished line this long before it closes.
constexpr float kLingerSeconds = 5.0f;
constexpr float kFarClipMetres = 900.0f;
/// The most frames stepped for one drawn frame (0.2 s of game time).
constexpr int kMostFramesPerDraw = 10;
constexpr int kUiLayer = 5;

/// What a player sees of the run: the bus's driving views with the
/// listener (the camera the traffic follows stays the scene's own, so the
/// run plays as it does headless), day or night as the line wants, the
/// driving overlay, the map and the HUD's colours.
Camera* AddViews(DriveScene& scene) {
    GameObject* eye = GameObject::Create("WatchCamera");
    Camera* camera = eye->AddComponent<Camera>();
    camera->farClipPlane = kFarClipMetres;
    eye->AddComponent<AudioListener>();
    auto* views = eye->AddComponent<VehicleCameraController>();
    views->isInGarage = false;
    // The bus was handed over before the camera was made.
    views->HandleOnVehicleSelected(scene.bus.Get());
    views->ShowCamera(VehicleCameraController::kChaseCamera);
    const MapHud::Parts map = MapHud::Build(scene.hud.lines, scene.bus.Get());
    const CameraHud::Parts buttons =
        CameraHud::Build(static_cast<int>(scene.bus->cameras.size()), map.miniMap);
    MapHud::ShowWhileDriving(*buttons.button->transform().Parent()->gameObject(), scene.hud.lines,
                             map);
    auto* lighting = GameObject::Create("CityLighting")->AddComponent<CityLighting>();
    lighting->SetNight(scene.line && scene.line->dayCycle == BusLine::DayCycle::NIGHT);
    GameObject* overlay = GameObject::Create("WatchOverlay");
    overlay->layer = kUiLayer;
    // Under the HUD: the ticket desk covers the speed, not the other way.
    overlay->AddComponent<Canvas>()->sortingOrder = -1;
    overlay->AddComponent<DrivingOverlay>()->target = scene.bus.Get();
    GameSprites::Install();
    if (Canvas* hud = scene.hudCanvas.Get()) hud->gameObject()->AddComponent<HudTheme>();
    return camera;
}

/// Steps the game for a watched run: as many 0.02 s frames as real time
/// asks, the inputs of each from the player (the autopilot or a key
/// script) exactly as headless, and draws the last of them; with a
/// pictures folder it steps as fast as it can and draws only for the
/// pictures.
class WatchLoop {
public:
    WatchLoop(Engine& engine, RenderSystem& render, Camera& camera, std::string pictures)
        : engine(engine), render(render), camera(camera), pictures(std::move(pictures)) {}

    /// One frame of the game with `inputs`, drawn or not.
    void Step(const InputFrame& inputs, bool drawn) {
        inputs.Apply(previous);
        previous = inputs;
        render.SetDrawing(drawn);
        engine.Frame(kFrameSeconds);
    }

    /// Frames owed to real time since the last call (at least one, at most
    /// `kMostFramesPerDraw`: a slow machine plays slower, never in bursts).
    int FramesOwed() {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point now = Clock::now();
        if (!started) {
            started = true;
            last = now;
        }
        owedSeconds += std::chrono::duration<double>(now - last).count();
        last = now;
        if (owedSeconds < kFrameSeconds) {
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds - owedSeconds));
            owedSeconds = kFrameSeconds;
            last = Clock::now();
        }
        const int owed = static_cast<int>(owedSeconds / kFrameSeconds);
        const int frames = std::min(owed, kMostFramesPerDraw);
        owedSeconds = frames < owed ? 0.0 : owedSeconds - frames * kFrameSeconds;
        return frames;
    }

    /// Makes the pictures folder when one is asked for; false (said on
    /// standard error) when it cannot be made.
    bool MakePicturesFolder() const {
        if (pictures.empty()) return true;
        std::error_code made;
        std::filesystem::create_directories(pictures, made);
        if (!made && std::filesystem::is_directory(pictures, made)) return true;
        std::fprintf(stderr, "citybus: cannot make the screenshot folder %s: %s\n",
                     pictures.c_str(),
                     made ? made.message().c_str() : "a file of that name is in the way");
        return false;
    }

    /// Whether the run goes on: the window is open and no quit signal came.
    bool Running() const { return !engine.QuitRequested() && !QuitSignals::Requested(); }

    /// A run stopped by SIGTERM or SIGINT ends as the player asked: status 0.
    static int Ended(int status) {
        if (!QuitSignals::Requested()) return status;
        std::printf("citybus: stopped on %s\n", QuitSignals::Name());
        return 0;
    }

    int Play(Autopilot& pilot) {
        const bool picturesOnly = !pictures.empty();
        if (!MakePicturesFolder()) return 1;
        float nextPicture = kPictureEverySeconds;
        int taken = 0;
        float doneAt = -1.0f;
        while (Running()) {
            const int frames = picturesOnly ? 1 : FramesOwed();
            for (int i = 0; i < frames; ++i) {
                Step(pilot.NextFrame(), !picturesOnly || i + 1 == frames);
                for (const std::string& line : pilot.TakeNews())
                    std::printf("  %s\n", line.c_str());
            }
            std::fflush(stdout);
            const float now = Time::GameTime();
            // Drawn from a little before each picture until the one that takes it.
            if (picturesOnly) camera.SetEnabled(now >= nextPicture - kDrawBeforePictureSeconds);
            if (picturesOnly && now >= nextPicture) {
                nextPicture += kPictureEverySeconds;
                char name[32];
                std::snprintf(name, sizeof name, "watch_%03d.png", ++taken);
                ScreenCapture::CaptureScreenshot((std::filesystem::path(pictures) / name).string());
            }
            if (pilot.Done() && doneAt < 0.0f) doneAt = now;
            if (doneAt >= 0.0f && now - doneAt > kLingerSeconds) break;
        }
        const AutopilotReport& report = pilot.Report();
        std::printf("%s", report.ToText().c_str());
        return Ended(report.finished ? 0 : 1);
    }

    int Play(KeyScript& script) {
        const bool picturesOnly = !pictures.empty();
        if (!MakePicturesFolder()) return 1;
        float doneAt = -1.0f;
        std::string doing;
        while (Running()) {
            const int frames = picturesOnly ? 1 : FramesOwed();
            for (int i = 0; i < frames; ++i) {
                const InputFrame inputs = script.NextFrame(Time::GameTime(), pictures);
                if (picturesOnly) camera.SetEnabled(script.WantsDrawing());
                Step(inputs, !picturesOnly || i + 1 == frames || script.WantsDrawing());
                if (script.Describe() != doing) {
                    doing = script.Describe();
                    std::printf("  %.1f s: %s\n", static_cast<double>(Time::GameTime()),
                                doing.c_str());
                }
            }
            std::fflush(stdout);
            const float now = Time::GameTime();
            if (script.Done() && doneAt < 0.0f) doneAt = now;
            // The last picture is written by the frame after it was asked for.
            if (doneAt >= 0.0f && (picturesOnly || now - doneAt > kLingerSeconds)) {
                Step(InputFrame{}, true);
                break;
            }
        }
        for (const std::string& picture : script.Pictures())
            std::printf("citybus: picture %s\n", picture.c_str());
        if (script.Failed())
            std::printf("citybus: the key script failed: %s\n", script.Failure().c_str());
        return Ended(script.Failed() ? 1 : 0);
    }

private:
    Engine& engine;
    RenderSystem& render;
    Camera& camera;
    std::string pictures;
    InputFrame previous;
    bool started = false;
    std::chrono::steady_clock::time_point last;
    double owedSeconds = 0.0;
};

}  // namespace

int RunAutopilotWatch(const HeadlessOptions& options, const FreeDriveOptions& play) {
    UseWindowServices();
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
        std::optional<KeyScript> script;
        if (!options.keys.empty()) {
            script = KeyScript::Read(options.keys, error);
            if (!script) {
                std::fprintf(stderr, "citybus: %s\n", error.c_str());
                return 1;
            }
        }
        std::optional<Autopilot> pilot;
        if (!script)
            pilot.emplace(*scene, options.driver == "human" ? HumanHabits::Person(options.seed)
                                                            : HumanHabits::Careful());
        std::printf("citybus %s (watched): %s, line %s, seed %llu\n",
                    script ? "key script" : "autopilot", scene->cityName.c_str(),
                    scene->line->busName.c_str(), static_cast<unsigned long long>(options.seed));
        WatchLoop loop{engine, *renderSystem, *camera, play.screenshotDir};
        result = script ? loop.Play(*script) : loop.Play(*pilot);
    }
    RenderSettings::Reset();
    MaterialLibrary::Clear();
    UISprites::Clear();
    return result;
}
