#pragma once
#include <memory>
#include <string>
#include <vector>

class GameObject;

/// A loaded scene: a name and its root objects, in creation order. Scenes
/// are created and owned by the SceneManager.
class Scene {
public:
    explicit Scene(std::string sceneName, int sceneHandle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* Root(int index) const { return roots_[static_cast<std::size_t>(index)].get(); }
    std::vector<GameObject*> GetRootGameObjects() const;

    /// Creates an active root object in this scene.
    GameObject* CreateGameObject(std::string objectName);

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;

    std::string name_;
    int handle_;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};
