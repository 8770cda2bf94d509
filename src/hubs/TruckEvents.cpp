#include "hubs/TruckEvents.h"

#include "platform/runtime/SceneManager.h"

// The hub of the start scene serves every later scene.
void TruckEvents::Awake() {
    SceneManager::DontDestroyOnLoad(gameObject());
}
