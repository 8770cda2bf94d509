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
#include "services/AchievementsManager.h"
#include "services/OrvAnalytics.h"
#include "services/Rate.h"
#include "services/SocialManager.h"
#include "vehicle/VehiclesManager.h"

namespace {

/// A manager on a scene object of its own name that survives scene loads.
template <class Manager>
void KeepForTheRun(const char* name) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<Manager>();
    SceneManager::DontDestroyOnLoad(object);
}

}  // namespace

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
    KeepForTheRun<VehiclesManager>("VehiclesManager");
    BuildServices();
}

void GameScenes::BuildServices() {
    // The objects the game's own services live on (`OrvServices` reaches
    // them), kept for the whole run like the rest of the start scene.
    KeepForTheRun<OrvAnalytics>("OrvAnalytics");
    KeepForTheRun<Rate>("Rate");
    KeepForTheRun<SocialManager>("SocialManager");
    KeepForTheRun<AchievementsManager>("AchievementsManager");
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
