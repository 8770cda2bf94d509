#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/AsyncOperation.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"

class GameObject;

/// The scenes of one Engine: loaded scenes in load order, the scene of kept
/// objects, builders, and loads waiting for their frame.
struct SceneManager::State {
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> operation;
        int framesLeft = 0;
    };
    /// An asynchronous load of a staged builder: its scene grows one step a
    /// frame, the objects made so far held back from Awake.
    struct StagedLoad {
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> operation;
        Scene* scene = nullptr;
        std::vector<SceneBuildStep> steps;
        std::size_t next = 0;
        float doneWeight = 0.0f;
        float totalWeight = 0.0f;
        std::vector<ObjectPtr<GameObject>> held;
        /// Its scene was unloaded before it was built.
        bool cancelled = false;
    };
    struct PendingUnload {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
    };

    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> kept;
    Scene* active = nullptr;
    /// The scene a builder is filling: new objects go there, not to the
    /// active scene.
    Scene* building = nullptr;
    std::map<std::string, Builder, std::less<>> builders;
    std::map<std::string, StagedBuilder, std::less<>> stagedBuilders;
    std::vector<StagedLoad> stagedLoads;
    std::vector<PendingLoad> asyncLoads;
    std::vector<PendingLoad> loads;
    std::vector<PendingUnload> unloads;
    int nextHandle = 1;
    int deferralDepth = 0;
    std::vector<ObjectPtr<GameObject>> deferredObjects;

    State();
    ~State();

    /// Where GameObject::Create puts a new object.
    static Scene* CreationTarget();
};
