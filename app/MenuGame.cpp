#include "MenuGame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "ProgressSaver.h"
#include "QuitSignals.h"
#include "WindowServices.h"
#include "persistence/OnlineSettings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/net/CurlNetService.h"
#include "platform/net/Network.h"
#include "platform/net/NetworkSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UISprites.h"
#include "platform/render/UIView.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/window/GamePadSystem.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "scenes/GameFlow.h"

namespace {
constexpr float kLongestFrameSeconds = 0.1f;
}  // namespace

int RunMenuGame(const FreeDriveOptions& options) {
    UseWindowServices();
    QualitySettings::SetQualityLevel(options.quality);
    if (options.serverGiven) OnlineSettings::SetServerAddress(options.server);
    Network::SetService(std::make_unique<CurlNetService>(OnlineSettings::ServerAddress()));
    WindowOptions windowOptions;
    windowOptions.title = "citybus";
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    std::unique_ptr<Window> window = Window::Create(windowOptions);
    if (!window) return 1;
    int result = 1;
    {
        Engine engine(EngineOptions{options.seed});
        engine.AddSystem(AudioSystem::Create());
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        engine.AddSystem(std::make_unique<GamePadSystem>());
        WindowSystem* windowSystem = engine.AddSystem(std::make_unique<WindowSystem>(*window));
        std::unique_ptr<RenderSystem> render = RenderSystem::CreateForWindow(*windowSystem);
        if (!render) return 1;
        RenderSystem* renderSystem = engine.AddSystem(std::move(render));
        engine.AddSystem(std::make_unique<UIEventSystem>());
        engine.AddSystem(std::make_unique<TweenSystem>());
        engine.AddSystem(std::make_unique<NetworkSystem>());
        engine.AddSystem(std::make_unique<UIView>(*windowSystem, *renderSystem));
        GameFlow::RegisterAll(GameFlow::Options{true});
        if (!SceneManager::LoadSceneNow(GameFlow::kStartScene)) {
            std::fprintf(stderr, "citybus: the start scene cannot be built\n");
        } else {
            for (const std::string& missing : GameFlow::Missing(GameFlow::kStartScene))
                Debug::LogError("the game lacks its " + missing);
            using Clock = std::chrono::steady_clock;
            auto last = Clock::now();
            while (!engine.QuitRequested() && !QuitSignals::Requested()) {
                const auto now = Clock::now();
                const float dt = std::chrono::duration<float>(now - last).count();
                last = now;
                engine.Frame(std::clamp(dt, 0.001f, kLongestFrameSeconds));
            }
            if (QuitSignals::Requested())
                std::printf("citybus: quitting on %s\n", QuitSignals::Name());
            ProgressSaver::SaveAll();
            result = 0;
        }
    }
    RenderSettings::Reset();
    MaterialLibrary::Clear();
    UISprites::Clear();
    return result;
}
