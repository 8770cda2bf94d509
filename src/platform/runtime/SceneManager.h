#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/AsyncOperation.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/SceneBuildStep.h"

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

/// Scenes by name. A scene is made by a builder registered under its name,
/// which creates its objects from content data.
///
/// - `LoadScene` takes effect at the end of the current frame (Single unloads
///   every loaded scene but the objects kept with `DontDestroyOnLoad`).
/// - `LoadSceneAsync` completes over the next frames, reporting progress, and
///   builds the scene in the frame it completes.
/// - A staged builder hands back its build as steps (`SceneBuildStep`): an
///   asynchronous load runs one step a frame, its progress following the
///   steps' weights, and the scene is found by name (not yet loaded) while it
///   grows; every Awake of the scene still waits until the last step is done.
///   Loaded at once, all the steps run in one go.
/// - `sceneLoaded` is raised after a scene's objects are created and awake.
/// New objects go to the active scene.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using StagedBuilder = std::function<std::vector<SceneBuildStep>(Scene&)>;

    static void RegisterBuilder(std::string name, Builder builder);
    static void RegisterStagedBuilder(std::string name, StagedBuilder builder);
    static bool HasBuilder(std::string_view name);

    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// The operation is shared by the caller and the manager while it runs.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    /// Loads at once (start-up and tests). Returns null for an unknown name.
    static Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Adds an empty scene, made active when it is the first.
    static Scene& CreateScene(std::string name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    /// The loaded scenes in load order, then the scene of kept objects: what
    /// the object lookups search.
    static std::vector<Scene*> AllScenes();

    static void MoveGameObjectToScene(GameObject* object, Scene* scene);
    /// Moves a root object (or the root of this object) to the scene that
    /// survives every Single load.
    static void DontDestroyOnLoad(GameObject* object);

    static Event<Scene&, LoadSceneMode> sceneLoaded;
    static Event<Scene&> sceneUnloaded;
    static Event<Scene*, Scene*> activeSceneChanged;

    /// Scenes, builders and pending loads of one Engine.
    struct State;

    /// Called by the Engine each frame.
    static void ProcessFrameStart();
    static void ProcessFrameEnd();
    static void UnloadEverything();

private:
    static void UnloadNow(Scene& scene);
    static Scene* BuildScene(std::string_view name, LoadSceneMode mode);
    static void ProcessStagedLoads();
};
