/*
 * Opens a window of the picture's size, runs an engine on it, lets `build` fill the scene, steps
 * the frames the scene needs to settle and then captures one picture. The result starts as failure
 * and turns to 0 only when the capture's listener reports a written file. The engine sits in an
 * inner block, so it is gone before the shared render settings, materials and sprites are cleared.
 */
#include "PhotoStudio.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/UISprites.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneManager.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

int PhotoStudio::Run(const std::string& output, const std::string& subject,
                     const std::function<bool(Engine&)>& build) const {
    QualitySettings::SetQualityLevel(3);
    WindowOptions windowOptions;
    windowOptions.title = title;
    windowOptions.width = width;
    windowOptions.height = height;
    windowOptions.vsync = false;
    windowOptions.resizable = false;
    // The window outlives the engine: the renderer lets go of GL at shutdown.
    std::unique_ptr<Window> window = Window::Create(windowOptions);
    if (!window) {
        std::fprintf(stderr, "citybus %s: no window (is there a display?)\n", command.c_str());
        return 1;
    }
    int result = 1;
    {
        Engine engine;
        SceneManager::CreateScene(title);
        if (physics) engine.AddSystem(std::make_unique<PhysicsWorld>());
        WindowSystem* windowSystem = engine.AddSystem(std::make_unique<WindowSystem>(*window));
        std::unique_ptr<RenderSystem> render = RenderSystem::CreateForWindow(*windowSystem);
        if (!render) return 1;
        engine.AddSystem(std::move(render));
        if (build(engine)) {
            engine.RunFrames(settleFrames, frameSeconds);
            bool written = false;
            // The listener writes to `written` through a reference, so it has to be removed before
            // that variable goes out of scope.
            auto token = ScreenCapture::screenshotTaken.AddListener(
                [&written](const std::string&, bool ok) { written = ok; });
            // If the absolute path cannot be worked out, the path is used as it was given.
            std::error_code noFolder;
            const std::filesystem::path full = std::filesystem::absolute(output, noFolder);
            const std::string file = noFolder ? output : full.string();
            // A folder that cannot be made fails the capture, which says so.
            std::filesystem::create_directories(std::filesystem::path(file).parent_path(),
                                                noFolder);
            ScreenCapture::CaptureScreenshot(file);
            // The call above only asks for the picture. The listener has to fire within these two
            // frames, or `written` stays false and the run counts as failed.
            engine.RunFrames(2, frameSeconds);
            ScreenCapture::screenshotTaken.RemoveListener(token);
            if (written) {
                std::printf("citybus %s: %s -> %s (%d x %d)\n", command.c_str(), subject.c_str(),
                            file.c_str(), width, height);
                result = 0;
            } else {
                std::fprintf(stderr, "citybus %s: %s could not be written\n", command.c_str(),
                             file.c_str());
            }
        }
    }
    RenderSettings::Reset();
    MaterialLibrary::Clear();
    UISprites::Clear();
    return result;
}
