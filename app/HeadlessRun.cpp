/*
 * Steps the game at a fixed rate with no window. A replay or autopilot request is handed on at
 * once; otherwise a fresh engine loads the start scene and runs until the frame count or a quit
 * signal ends it, then the objects left in the scenes are counted for the summary.
 */
#include "HeadlessRun.h"

#include "AutopilotRun.h"
#include "ProgressSaver.h"
#include "QuitSignals.h"

#include <cstdio>

#include "platform/runtime/Engine.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "scenes/GameScenes.h"

namespace {
constexpr float kHeadlessFrameSeconds = 1.0f / 50.0f;

int CountObjects(GameObject& object) {
    // The object counts itself, so a root with two childless children gives 3.
    int count = 1;
    for (int i = 0; i < object.ChildCount(); ++i)
        count += CountObjects(*object.Child(i));
    return count;
}
}  // namespace

int RunHeadless(const HeadlessOptions& options) {
    // Tested before the autopilot: with both set, the replay runs.
    if (!options.replay.empty()) return RunReplay(options);
    if (options.autopilot) return RunAutopilot(options);
    Engine engine(EngineOptions{options.seed});
    GameScenes::RegisterAll();
    if (!SceneManager::LoadSceneNow(GameScenes::kStartScene)) return 1;
    for (int frame = 0; frame < options.frames && !QuitSignals::Requested(); ++frame)
        engine.Frame(kHeadlessFrameSeconds);
    if (QuitSignals::Requested())
        std::printf("citybus headless: quitting on %s\n", QuitSignals::Name());

    int objects = 0;
    for (Scene* scene : SceneManager::AllScenes()) {
        for (int i = 0; i < scene->RootCount(); ++i)
            objects += CountObjects(*scene->Root(i));
    }
    std::printf("citybus headless: %llu frames, %.2f s game time, %d scenes, %d objects, %s\n",
                static_cast<unsigned long long>(Time::FrameCount()), Time::GameTime(),
                SceneManager::SceneCount(), objects, GameScenes::Summary().c_str());
    // Must come before the return, which destroys the local engine.
    ProgressSaver::SaveAll();
    return 0;
}
