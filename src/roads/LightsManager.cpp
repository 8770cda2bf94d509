/*
 * Relays the lights-restart event to the light controllers found below this object at Start,
 * listening only while enabled.
 */
#include "roads/LightsManager.h"

#include "hubs/GameEvents.h"
#include "platform/runtime/GameObject.h"
#include "roads/LightController.h"

void LightsManager::Start() {
    // Emptied first, so running Start again does not list a controller twice.
    lights.clear();
    for (LightController* controller : gameObject()->GetComponentsInChildren<LightController>()) {
        lights.emplace_back(controller);
    }
}

void LightsManager::OnEnable() {
    connections_.Connect(GameEvents::OnLightsRestart, this, &LightsManager::Restart);
}

void LightsManager::OnDisable() {
    connections_.DisconnectAll();
}

void LightsManager::Restart() {
    for (const ObjectPtr<LightController>& controller : lights) {
        if (controller) controller->Init();
    }
}
