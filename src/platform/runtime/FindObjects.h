#pragma once
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"

/// The first component of type T on an active object of the loaded scenes
/// (scenes in load order, then kept objects; objects depth first), or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* scene : SceneManager::AllScenes()) {
        for (int i = 0; i < scene->RootCount(); ++i) {
            if (T* found = scene->Root(i)->GetComponentInChildren<T>(includeInactive)) return found;
        }
    }
    return nullptr;
}

/// Every component of type T in the loaded scenes, in the same order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> all;
    for (Scene* scene : SceneManager::AllScenes()) {
        for (int i = 0; i < scene->RootCount(); ++i) {
            std::vector<T*> found = scene->Root(i)->GetComponentsInChildren<T>(includeInactive);
            all.insert(all.end(), found.begin(), found.end());
        }
    }
    return all;
}
