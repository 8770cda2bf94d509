/*
 * Builds and tears down scenes by name for the current Engine. Load and unload requests only queue
 * up in the Engine's State; ProcessFrameStart advances the asynchronous loads and ProcessFrameEnd
 * carries out the unloads and then the plain loads. BuildScene makes a scene in one go, while
 * ProcessStagedLoads grows one over several frames and parks its objects between steps through
 * HeldBack. Both clear the way for a Single load with UnloadNow, which also cancels staged loads
 * whose scene it removes. A scene is marked loaded and made active before its objects wake, and
 * sceneLoaded follows.
 */
#include "platform/runtime/SceneManager.h"

#include <algorithm>

#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/detail/Lifecycle.h"
#include "platform/runtime/detail/SceneState.h"

// These sit outside State, so subscriptions are not tied to one Engine as scenes and queues are.
Event<Scene&, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene&> SceneManager::sceneUnloaded;
Event<Scene*, Scene*> SceneManager::activeSceneChanged;

namespace {
/// Frames an asynchronous load takes before its scene is built.
constexpr int kAsyncLoadFrames = 3;
/// A staged build's share of its load's progress; the rest is the scene
/// waking up.
constexpr float kStagedBuildShare = 0.9f;

SceneManager::State& S() {
    return Engine::Current().Scenes();
}
}  // namespace

// The kept scene is held apart from the scenes list, so Single loads, which empty that list, pass
// it by.
SceneManager::State::State() : kept(std::make_unique<Scene>("DontDestroyOnLoad", 0)) {
    kept->loaded_ = true;
}
SceneManager::State::~State() = default;

// A scene under construction wins over the active one, so objects made during an additive build
// land in the new scene although another is still active.
Scene* SceneManager::State::CreationTarget() {
    State& s = S();
    return s.building ? s.building : s.active;
}

void SceneManager::RegisterBuilder(std::string name, Builder builder) {
    S().builders[std::move(name)] = std::move(builder);
}

void SceneManager::RegisterStagedBuilder(std::string name, StagedBuilder builder) {
    S().stagedBuilders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasBuilder(std::string_view name) {
    const State& s = S();
    return s.builders.find(name) != s.builders.end() ||
           s.stagedBuilders.find(name) != s.stagedBuilders.end();
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    // The name is not checked here; an unknown one is logged by BuildScene at the end of the
    // frame.
    S().loads.push_back(State::PendingLoad{std::string(name), mode, nullptr, 0});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    // An unknown name gives back an operation that is already done. Its completed event is not
    // raised, so callers have to look at isDone before waiting.
    if (!HasBuilder(name)) {
        Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded: no such scene");
        operation->isDone = true;
        operation->progress = 1.0f;
        return operation;
    }
    State& s = S();
    // For a name registered both ways the staged builder is used here, whereas BuildScene prefers
    // the plain one.
    if (s.stagedBuilders.find(name) != s.stagedBuilders.end()) {
        State::StagedLoad load;
        load.name = std::string(name);
        load.mode = mode;
        load.operation = operation;
        s.stagedLoads.push_back(std::move(load));
        return operation;
    }
    s.asyncLoads.push_back(
        State::PendingLoad{std::string(name), mode, operation, kAsyncLoadFrames});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Debug::LogWarning("Scene '" + std::string(name) + "' is not loaded; nothing to unload");
        operation->isDone = true;
        operation->progress = 1.0f;
        return operation;
    }
    scene->unloading_ = true;
    // The request keeps the name, not the pointer, because the scene may already be gone when the
    // frame ends; the operation completes either way.
    S().unloads.push_back(State::PendingUnload{std::string(name), operation});
    return operation;
}

Scene* SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    return BuildScene(name, mode);
}

Scene& SceneManager::CreateScene(std::string name) {
    State& s = S();
    s.scenes.push_back(std::make_unique<Scene>(std::move(name), s.nextHandle++));
    Scene& scene = *s.scenes.back();
    // Has to be set before SetActiveScene, which refuses a scene that is not loaded.
    scene.loaded_ = true;
    if (!s.active) SetActiveScene(&scene);
    return scene;
}

Scene* SceneManager::GetActiveScene() {
    return S().active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // Refuses null, a scene still being built and the scene of kept objects, leaving the active
    // scene as it was. Choosing the scene that is already active succeeds without raising the
    // event.
    if (!scene || !scene->IsLoaded() || scene == S().kept.get()) return false;
    Scene* previous = S().active;
    S().active = scene;
    if (previous != scene) activeSceneChanged.Invoke(previous, scene);
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& scene : S().scenes) {
        if (scene->name() == name) return scene.get();
    }
    return nullptr;
}

int SceneManager::SceneCount() {
    return static_cast<int>(S().scenes.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    auto& scenes = S().scenes;
    if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
    return scenes[static_cast<std::size_t>(index)].get();
}

std::vector<Scene*> SceneManager::AllScenes() {
    std::vector<Scene*> all;
    for (auto& scene : S().scenes)
        all.push_back(scene.get());
    all.push_back(S().kept.get());
    return all;
}

void SceneManager::MoveGameObjectToScene(GameObject* object, Scene* scene) {
    if (!object || !scene) return;
    if (object->parent_) {
        Debug::LogError("Only root objects can move to another scene; '" + object->name +
                        "' has a parent");
        return;
    }
    if (object->scene_ == scene) return;
    // Ownership passes from the old scene's root list to the new one through this pointer, so the
    // object is never destroyed on the way.
    std::unique_ptr<GameObject> owned = object->DetachFromOwner();
    object->SetSceneRecursive(scene);
    scene->roots_.push_back(std::move(owned));
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only roots can change scene, so a child takes its whole tree along.
    GameObject* root = object->transform().Root()->gameObject();
    MoveGameObjectToScene(root, S().kept.get());
}

Scene* SceneManager::BuildScene(std::string_view name, LoadSceneMode mode) {
    State& s = S();
    auto builder = s.builders.find(name);
    // Stays empty when a plain builder exists; otherwise it wraps the staged steps so that both
    // kinds run through the same path below.
    Builder staged;
    if (builder == s.builders.end()) {
        if (auto found = s.stagedBuilders.find(name); found != s.stagedBuilders.end()) {
            // All the steps at once, stopping at the first that fails.
            staged = [steps = found->second](Scene& scene) {
                std::string error;
                for (SceneBuildStep& step : steps(scene)) {
                    // A step without a run function counts as done.
                    if (step.run && !step.run(scene, error)) {
                        Debug::LogError("building scene '" + scene.name() + "' failed at " +
                                        step.name + ": " + error);
                        return;
                    }
                }
            };
        }
    }
    if (builder == s.builders.end() && !staged) {
        Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded: no such scene");
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        // Scenes that staged loads are still growing are in this list too, so a Single load
        // cancels those loads.
        while (!s.scenes.empty())
            UnloadNow(*s.scenes.back());
    }
    s.scenes.push_back(std::make_unique<Scene>(std::string(name), s.nextHandle++));
    Scene& scene = *s.scenes.back();
    // Saved and put back afterwards because builds can nest: a builder may itself load another
    // scene at once.
    Scene* previousTarget = s.building;
    s.building = &scene;
    {
        // Every Awake of the scene runs after all of its objects exist.
        AwakeDeferral deferral;
        try {
            if (staged)
                staged(scene);
            else
                builder->second(scene);
        } catch (const std::exception& error) {
            // A builder that throws does not undo the scene: what it made so far stays, and the
            // scene is still marked loaded and announced.
            Debug::LogException("building scene '" + scene.name() + "' failed: " + error.what());
        }
        s.building = previousTarget;
        scene.loaded_ = true;
        if (mode == LoadSceneMode::Single || !s.active) SetActiveScene(&scene);
    }
    sceneLoaded.Invoke(scene, mode);
    return &scene;
}

void SceneManager::UnloadNow(Scene& scene) {
    State& s = S();
    // The staged load must let go of its scene before it is destroyed; ProcessStagedLoads then
    // ends the load on its next turn.
    for (State::StagedLoad& load : s.stagedLoads) {
        if (load.scene != &scene) continue;
        load.scene = nullptr;
        load.cancelled = true;
    }
    // Destroy the roots one at a time: OnDestroy handlers may create or
    // destroy other objects of the scene.
    while (!scene.roots_.empty()) {
        GameObject* root = scene.roots_.back().get();
        Lifecycle::DestroyTree(*root);
    }
    scene.loaded_ = false;
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(),
                           [&](const auto& owned) { return owned.get() == &scene; });
    // Taken out of the list but kept alive to the end of the function, so sceneUnloaded handlers
    // get a valid scene that lookups by name no longer find.
    std::unique_ptr<Scene> owned = std::move(*it);
    s.scenes.erase(it);
    if (s.active == &scene) {
        // Cleared first so that activeSceneChanged reports null as the previous scene rather than
        // one being destroyed. With no other loaded scene to take over, it stays null.
        s.active = nullptr;
        if (!s.scenes.empty()) SetActiveScene(s.scenes.front().get());
    }
    sceneUnloaded.Invoke(*owned);
}

namespace {

/// Runs `work` as part of a staged load: new objects go to its scene and wait
/// with the load's other objects for their Awake.
template <class Work>
void HeldBack(SceneManager::State& s, SceneManager::State::StagedLoad& load, Work&& work) {
    Scene* previousTarget = s.building;
    s.building = load.scene;
    ++s.deferralDepth;
    // Trades the shared waiting list for this load's own, so objects created by the step join
    // those of earlier steps. The second swap restores whatever an enclosing deferral had
    // collected.
    std::swap(s.deferredObjects, load.held);
    try {
        work();
    } catch (const std::exception& error) {
        load.operation->error = error.what();
    }
    std::swap(s.deferredObjects, load.held);
    --s.deferralDepth;
    s.building = previousTarget;
}

}  // namespace

void SceneManager::ProcessStagedLoads() {
    State& s = S();
    // One step of each load a frame; loads that finish leave the list.
    // Each load is taken out of the list while it works: a step may start
    // other loads.
    for (std::size_t i = 0; i < s.stagedLoads.size();) {
        State::StagedLoad load = std::move(s.stagedLoads[i]);
        AsyncOperation& operation = *load.operation;
        // Tested before the missing scene, since a cancelled load has no scene either and would
        // otherwise be started afresh.
        if (load.cancelled) {
            operation.error = "the scene was unloaded before it was built";
        } else if (!load.scene) {
            if (load.mode == LoadSceneMode::Single) {
                while (!s.scenes.empty())
                    UnloadNow(*s.scenes.back());
            }
            s.scenes.push_back(std::make_unique<Scene>(load.name, s.nextHandle++));
            load.scene = s.scenes.back().get();
            // A copy, so registering the name again while the builder runs does not replace the
            // function being called.
            const StagedBuilder builder = s.stagedBuilders.find(load.name)->second;
            HeldBack(s, load, [&] { load.steps = builder(*load.scene); });
            for (const SceneBuildStep& step : load.steps)
                load.totalWeight += std::max(step.weight, 0.0f);
        } else if (load.next < load.steps.size() && operation.error.empty()) {
            // The first frame only creates the scene and fetches the steps, so a build of three
            // steps finishes in its fourth frame.
            SceneBuildStep& step = load.steps[load.next++];
            operation.step = step.name;
            HeldBack(s, load, [&] {
                std::string error;
                if (step.run && !step.run(*load.scene, error))
                    operation.error = error.empty() ? "it could not be built" : error;
            });
            if (!operation.error.empty()) operation.error = step.name + ": " + operation.error;
            load.doneWeight += std::max(step.weight, 0.0f);
        }
        if (load.totalWeight > 0.0f)
            operation.progress = kStagedBuildShare * load.doneWeight / load.totalWeight;
        const bool built = load.next >= load.steps.size();
        if (!built && operation.error.empty() && !load.cancelled) {
            // The index advances only here; a finished load is erased, which brings the next one
            // to the same index.
            s.stagedLoads[i++] = std::move(load);
            continue;
        }
        State::StagedLoad finished = std::move(load);
        s.stagedLoads.erase(s.stagedLoads.begin() + static_cast<std::ptrdiff_t>(i));
        if (finished.cancelled) {
            Debug::LogWarning("scene '" + finished.name + "': " + finished.operation->error);
        } else if (!finished.operation->error.empty()) {
            Debug::LogError("building scene '" + finished.name + "' failed at " +
                            finished.operation->error);
            // Objects of a failed build never wake: they are dropped from the waiting list and
            // then destroyed with the scene.
            finished.held.clear();
            UnloadNow(*finished.scene);
        } else {
            Scene& scene = *finished.scene;
            {
                // The whole scene wakes at once, as a scene built in one go.
                AwakeDeferral deferral;
                for (ObjectPtr<GameObject>& object : finished.held)
                    s.deferredObjects.push_back(object);
                scene.loaded_ = true;
                if (finished.mode == LoadSceneMode::Single || !s.active) SetActiveScene(&scene);
            }
            sceneLoaded.Invoke(scene, finished.mode);
        }
        finished.operation->progress = 1.0f;
        // Failed and cancelled loads end as done with full progress too, so only the operation's
        // error tells them from a success.
        finished.operation->isDone = true;
        finished.operation->completed.Invoke(*finished.operation);
    }
}

void SceneManager::ProcessFrameStart() {
    State& s = S();
    ProcessStagedLoads();
    // Loads finish in the order they were started.
    std::vector<State::PendingLoad> ready;
    for (auto& load : s.asyncLoads) {
        // With three frames, progress reads 0.3, 0.6 and 0.9 on successive calls; the scene is
        // built in the third, which then sets it to 1.
        --load.framesLeft;
        load.operation->progress =
            0.9f * static_cast<float>(kAsyncLoadFrames - std::max(load.framesLeft, 0)) /
            static_cast<float>(kAsyncLoadFrames);
    }
    auto done = std::stable_partition(s.asyncLoads.begin(), s.asyncLoads.end(),
                                      [](const auto& load) { return load.framesLeft > 0; });
    // Moved out before any building starts, because a builder or event handler may queue further
    // loads and change asyncLoads.
    ready.assign(std::make_move_iterator(done), std::make_move_iterator(s.asyncLoads.end()));
    s.asyncLoads.erase(done, s.asyncLoads.end());
    for (auto& load : ready) {
        BuildScene(load.name, load.mode);
        load.operation->progress = 1.0f;
        load.operation->isDone = true;
        load.operation->completed.Invoke(*load.operation);
    }
}

void SceneManager::ProcessFrameEnd() {
    State& s = S();
    std::vector<State::PendingUnload> unloads;
    // Swapping empties the queue first, so unloads requested by handlers during this loop wait for
    // the next frame's end.
    unloads.swap(s.unloads);
    for (auto& unload : unloads) {
        if (Scene* scene = GetSceneByName(unload.name)) UnloadNow(*scene);
        unload.operation->progress = 1.0f;
        unload.operation->isDone = true;
        unload.operation->completed.Invoke(*unload.operation);
    }
    // Loads come after unloads, so a scene unloaded and loaded again by name in one frame loses
    // the old copy, not the new one. Loads queued by the unload handlers above still run in this
    // frame.
    std::vector<State::PendingLoad> loads;
    loads.swap(s.loads);
    for (auto& load : loads)
        BuildScene(load.name, load.mode);
}

void SceneManager::UnloadEverything() {
    State& s = S();
    // Pending work is dropped before any scene goes, and its operations are never completed. Kept
    // objects are destroyed last, after every ordinary scene.
    s.asyncLoads.clear();
    s.stagedLoads.clear();
    s.loads.clear();
    s.unloads.clear();
    while (!s.scenes.empty())
        UnloadNow(*s.scenes.back());
    while (!s.kept->roots_.empty())
        Lifecycle::DestroyTree(*s.kept->roots_.back());
}
