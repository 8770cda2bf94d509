/*
 * Plays one level without a window. RunLevel builds an engine from headless systems and lets
 * FreeDrive::Build set up the game in it. Then either Drive feeds the level driver's inputs to the
 * engine frame by frame until the level is won, failed or cut off, or the frames simply pass
 * without input. The scenes are unloaded while the engine still lives, and the shared render
 * stores are cleared once it is gone.
 */
#include "LevelRun.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "HeadlessRun.h"
#include "QuitSignals.h"
#include "ScratchDataFolder.h"
#include "busline/LevelPlay.h"
#include "core/GameController.h"
#include "core/SingleLevel.h"
#include "hubs/HudEvents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UISprites.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UIEventSystem.h"
#include "scenes/FreeDrive.h"
#include "scenes/LevelCourse.h"
#include "services/autopilot/LevelDriver.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 50.0f;
/// The autopilot gives a level up after this much game time, seconds.
constexpr float kMostGameSeconds = 900.0f;
constexpr int kBadArgumentExit = 2;

const char* StatusName(GameController::status status) {
    using S = GameController::status;
    switch (status) {
        case S::START:
            return "waiting for the throttle";
        case S::RUNNING:
            return "running";
        case S::ONPOSITION:
            return "on position";
        case S::WON:
            return "won";
        case S::LOST:
            return "lost";
        case S::PAUSE:
            return "paused";
        case S::LOST_TIME_ELAPSED:
            return "lost on time";
        case S::LOST_COLLISION:
            return "lost on a collision";
    }
    // The switch has no default, so a compiler can warn when a new status lacks a text; only a
    // value outside the list gets here.
    return "?";
}

void BuildEngine(Engine& engine) {
    engine.AddSystem(AudioSystem::CreateHeadless());
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.AddSystem(RenderSystem::CreateHeadless());
    engine.AddSystem(std::make_unique<UIEventSystem>());
    engine.AddSystem(std::make_unique<TweenSystem>());
}

int Drive(Engine& engine, FreeDrive::Parts& drive, const HeadlessOptions& options) {
    LevelPlay* play = drive.level.play;
    LevelCourse::Course course;
    std::string error;
    // The order of the tests matters: the level's number is read only once both pointers are known
    // to be set.
    if (!play || !play->level || !LevelCourse::Load(play->level->number, course, error)) {
        std::fprintf(stderr, "citybus level: %s\n", error.c_str());
        return 1;
    }
    int stars = 0, score = 0;
    EventConnections connections;
    // The stars and points reach Drive only through this event. The lambda writes to the two
    // locals by reference, so they must live as long as the connection.
    connections.Listen(HudEvents::OnLevelResultAction, [&](int s, int points, bool) {
        stars = s;
        score = points;
    });
    LevelDriver driver(*drive.city.bus, course);
    InputFrame previous;
    long frame = 0;
    // The frame limit counts only when it was given: the default of 300 frames is just 6 s at 1/50
    // s each and would cut a normal drive short.
    while (!driver.Won() && !driver.Failed() && Time::GameTime() < kMostGameSeconds &&
           !(options.framesGiven && frame >= options.frames) && !QuitSignals::Requested()) {
        const InputFrame inputs = driver.NextFrame();
        // Apply takes the frame before as well, so `previous` is replaced only afterwards. The
        // inputs go in ahead of engine.Frame, which then plays with them.
        inputs.Apply(previous);
        previous = inputs;
        engine.Frame(kFrameSeconds);
        ++frame;
    }
    const GameController* game = GameController::GetInstance();
    const float seconds = game ? game->time : 0.0f;
    if (!driver.Won()) {
        // The time limit, the frame limit and a quit signal share the second text; only the
        // driver's own failure brings a reason with it.
        const std::string why = driver.Failed() ? driver.Failure() : "it was not finished in time";
        std::printf("citybus level: %s not won: %s (%s after %.1f s, %d of %d gates)\n",
                    options.level.c_str(), why.c_str(),
                    game ? StatusName(game->getStatus()) : "no game", seconds,
                    game ? game->gameCheckpoints : 0, static_cast<int>(course.gates.size()));
        return 1;
    }
    std::printf(
        "citybus level: %s won in %.1f s: %d stars, %d points, %d gates, %d red lights "
        "stood for\n",
        options.level.c_str(), seconds, stars, score, game->gameCheckpoints, driver.LightStands());
    return 0;
}

}  // namespace

int RunLevel(const HeadlessOptions& options) {
    // Declared ahead of the engine, so the folder is in place before the game is built and
    // outlives it.
    ScratchDataFolder data;
    if (!std::getenv("CITYBUS_LOG_LEVEL")) Debug::SetConsoleLevel(LogType::Warning);
    int result = 1;
    {
        // The inner block ends the engine's life before the shared render stores are cleared
        // below.
        Engine engine(EngineOptions{options.seed});
        BuildEngine(engine);
        FreeDrive::Options game;
        game.level = options.level;
        FreeDrive::Parts drive;
        std::string error;
        if (!FreeDrive::Build(engine, game, drive, error)) {
            std::fprintf(stderr, "citybus: cannot enter the level: %s\n", error.c_str());
            SceneManager::UnloadEverything();
            // With `play` set, the level was found and something later failed, which gives 1; with
            // it still null, the level argument itself is taken as bad, which gives 2.
            return drive.level.play ? 1 : kBadArgumentExit;
        }
        if (options.autopilot) {
            result = Drive(engine, drive, options);
        } else {
            for (int frame = 0; frame < options.frames && !QuitSignals::Requested(); ++frame)
                engine.Frame(kFrameSeconds);
            const GameController* game = GameController::GetInstance();
            std::printf("citybus level: %s entered, %s\n", options.level.c_str(),
                        game ? StatusName(game->getStatus()) : "no game");
            // Entering is enough here: the result is 0 whatever status the level has reached.
            result = 0;
        }
        SceneManager::UnloadEverything();
    }
    RenderSettings::Reset();
    MaterialLibrary::Clear();
    UISprites::Clear();
    return result;
}
