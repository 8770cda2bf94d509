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
