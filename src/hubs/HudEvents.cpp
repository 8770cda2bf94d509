#include "hubs/HudEvents.h"

#include "platform/runtime/SceneManager.h"

// The hub of the start scene serves every later scene.
void HudEvents::Awake() {
    SceneManager::DontDestroyOnLoad(gameObject());
}
