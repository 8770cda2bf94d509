/*
 * Assembles the systems of a windowed game in one engine and then drives that engine in real time.
 * The engine takes ownership of the systems it is given, so the pointers handed back are borrowed
 * and end with it. A null renderer in the result means the set-up stopped partway, so a caller has
 * to check it before playing frames.
 */
#include "WindowEngine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "ProgressSaver.h"
#include "QuitSignals.h"
#include "platform/audio/AudioSystem.h"
#include "platform/net/NetworkSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UIView.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UINavigation.h"
#include "platform/window/GamePadSystem.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace {
// After a stall of 2 s the game moves on by 0.1 s, so it falls behind the clock instead of taking
// one huge step.
constexpr float kLongestFrameSeconds = 0.1f;
}  // namespace

WindowEngine::Systems WindowEngine::AddSystems(Engine& engine, Window& window, bool playerInputs) {
    Systems systems;
    engine.AddSystem(AudioSystem::Create());
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.AddSystem(std::make_unique<GamePadSystem>());
    WindowSystem* windowSystem = engine.AddSystem(std::make_unique<WindowSystem>(window));
    // The keys reach the bus through the player's bindings only.
    windowSystem->feedsKeyAxes = false;
    windowSystem->feedsPointer = playerInputs;
    std::unique_ptr<RenderSystem> render = RenderSystem::CreateForWindow(*windowSystem);
    // Both pointers are still null here, and the UI, tween and network systems are left out.
    if (!render) return systems;
    systems.render = engine.AddSystem(std::move(render));
    engine.AddSystem(std::make_unique<UIEventSystem>());
    // The keys and the pad on the menus and popups.
    engine.AddSystem(std::make_unique<UINavigation>());
    // The panels count up and slide with tweens (the result screen, the
    // desk's money, the experience gauge).
    engine.AddSystem(std::make_unique<TweenSystem>());
    engine.AddSystem(std::make_unique<NetworkSystem>());
    // The view is built on the window system and the renderer, so both must already exist.
    systems.ui = engine.AddSystem(std::make_unique<UIView>(*windowSystem, *systems.render));
    systems.ui->feedsPointer = playerInputs;
    return systems;
}

void WindowEngine::PlayUntilClosed(Engine& engine) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!engine.QuitRequested() && !QuitSignals::Requested()) {
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.Frame(std::clamp(dt, 0.001f, kLongestFrameSeconds));
    }
    // Reached by a closed window as well, so the signal is tested again before it is named.
    if (QuitSignals::Requested()) std::printf("citybus: quitting on %s\n", QuitSignals::Name());
    ProgressSaver::SaveAll();
}
