/*
 * Creates root objects owned by the scene and hands out raw pointers to them. A pointer survives
 * growth of roots_, because each object sits in its own unique_ptr and only the vector's slots
 * move.
 */
#include "platform/runtime/Scene.h"

#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/GameObject.h"

Scene::Scene(std::string sceneName, int sceneHandle)
    : name_(std::move(sceneName)), handle_(sceneHandle) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_)
        roots.push_back(root.get());
    return roots;
}

GameObject* Scene::CreateGameObject(std::string objectName) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(objectName)));
    GameObject* object = owned.get();
    object->scene_ = this;
    roots_.push_back(std::move(owned));
    return object;
}
