/*
 * Sets up the window, the network service and the engine, loads the start scene and hands control
 * either to the player or, when a city is named, to the scripted run. Settings come before the
 * things that read them, and teardown goes the other way: engine first, then the shared render
 * state, then the window.
 */
#include "MenuGame.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "MenuShots.h"
#include "ScratchDataFolder.h"
#include "WindowEngine.h"
#include "WindowServices.h"
#include "persistence/OnlineSettings.h"
#include "platform/net/CurlNetService.h"
#include "platform/net/Network.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/UISprites.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneManager.h"
#include "platform/window/Window.h"
#include "scenes/GameFlow.h"

int RunMenuGame(const FreeDriveOptions& options, const std::string& pilotCity) {
    UseWindowServices();
    // The watched run plays in a data folder of its own: no profile of the
    // player's is made or changed by it.
    std::optional<ScratchDataFolder> scratch;
    // Held until the function returns, so the folder outlives the engine that plays in it.
    if (!pilotCity.empty()) scratch.emplace();
    QualitySettings::SetQualityLevel(options.quality);
    // Must come before the next line, which reads the address to build the network service.
    if (options.serverGiven) OnlineSettings::SetServerAddress(options.server);
    Network::SetService(std::make_unique<CurlNetService>(OnlineSettings::ServerAddress()));
    WindowOptions windowOptions;
    windowOptions.title = "citybus";
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    // The scripted run does not wait for the display, so its frames go by as fast as they can be
    // computed.
    windowOptions.vsync = pilotCity.empty();
    std::unique_ptr<Window> window = Window::Create(windowOptions);
    if (!window) return 1;
    int result = 1;
    {
        // The inner block makes the engine and its systems go before the render caches are cleared
        // below, while the window still exists.
        Engine engine(EngineOptions{options.seed});
        // The watched run's player holds the keys and the pointer itself.
        const WindowEngine::Systems systems =
            WindowEngine::AddSystems(engine, *window, pilotCity.empty());
        if (!systems.render) return 1;
        GameFlow::RegisterAll(GameFlow::Options{true});
        if (!SceneManager::LoadSceneNow(GameFlow::kStartScene)) {
            std::fprintf(stderr, "citybus: the start scene cannot be built\n");
        } else {
            // A missing part is logged as an error but does not stop the game from starting.
            for (const std::string& missing : GameFlow::Missing(GameFlow::kStartScene))
                Debug::LogError("the game lacks its " + missing);
            if (pilotCity.empty()) {
                WindowEngine::PlayUntilClosed(engine);
                result = 0;
            } else {
                result = MenuShots::Play(engine, *systems.render, pilotCity, options.screenshotDir);
            }
        }
    }
    RenderSettings::Reset();
    MaterialLibrary::Clear();
    UISprites::Clear();
    return result;
}
