/*
 * Collects the level cars below it once and, while enabled, passes the traffic restart event on to
 * those that still exist; a car added later is not covered.
 */
#include "roads/AIManager.h"

#include "hubs/GameEvents.h"
#include "platform/runtime/GameObject.h"
#include "roads/AICar.h"

void AIManager::Start() {
    cars.clear();
    for (AICar* car : GetComponentsInChildren<AICar>())
        cars.emplace_back(car);
}

void AIManager::OnEnable() {
    connections_.Connect(GameEvents::OnTrafficRestart, this, &AIManager::Restart);
}

void AIManager::OnDisable() {
    connections_.DisconnectAll();
}

void AIManager::Restart() {
    for (const ObjectPtr<AICar>& car : cars) {
        if (car) car->Restart();
    }
}
