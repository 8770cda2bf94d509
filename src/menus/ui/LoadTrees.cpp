/*
 * Loads the named scene additively at start, so scenes already loaded stay; an empty name only
 * logs a warning.
 */
#include "menus/ui/LoadTrees.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/SceneManager.h"

void LoadTrees::Start() {
    if (sceneName.empty()) {
        Debug::LogWarning("LoadTrees on " + gameObject()->name + " names no scene");
        return;
    }
    SceneManager::LoadScene(sceneName, LoadSceneMode::Additive);
}
