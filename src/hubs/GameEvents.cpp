#include "hubs/GameEvents.h"

#include "platform/runtime/SceneManager.h"

// The hub of the start scene serves every later scene.
void GameEvents::Awake() {
    SceneManager::DontDestroyOnLoad(gameObject());
}
