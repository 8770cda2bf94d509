#include "scenes/GameScenes.h"

#include "core/GameController.h"
#include "core/ProjectSettings.h"
#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "hubs/TruckEvents.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "scenes/BusPrefab.h"
#include "vehicle/VehiclesManager.h"

void GameScenes::RegisterAll() {
    ProjectSettings::Apply();
    BusPrefab::RegisterAll();
    SceneManager::RegisterBuilder(kStartScene, [](Scene&) { BuildStart(); });
}

void GameScenes::BuildEventHubs() {
    GameObject::Create("GameEvents")->AddComponent<GameEvents>();
    GameObject::Create("HudEvents")->AddComponent<HudEvents>();
    GameObject::Create("TruckEvents")->AddComponent<TruckEvents>();
}

void GameScenes::BuildStart() {
    BuildEventHubs();
    GameObject::Create("GameController")->AddComponent<GameController>();
    GameObject* vehicles = GameObject::Create("VehiclesManager");
    vehicles->AddComponent<VehiclesManager>();
    SceneManager::DontDestroyOnLoad(vehicles);
}

std::string GameScenes::Summary() {
    int hubs = 0;
    if (GameEvents::GetInstance()) ++hubs;
    if (HudEvents::GetInstance()) ++hubs;
    if (TruckEvents::GetInstance()) ++hubs;
    std::string summary = std::to_string(hubs) + " event hubs";
    if (GameController::GetInstance()) summary += ", game controller";
    return summary;
}
