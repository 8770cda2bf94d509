/*
 * Applies the project settings, then registers the builder that makes the start scene out of three
 * event hub objects. Summary counts the hubs that have an instance, so with all three present it
 * returns "3 event hubs".
 */
#include "core/GameScenes.h"

#include "core/GameEvents.h"
#include "core/HudEvents.h"
#include "core/ProjectSettings.h"
#include "core/TruckEvents.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"

void GameScenes::RegisterAll() {
    // Applied before the builder is registered, so the layers are set up by the time a start scene
    // is built.
    ProjectSettings::Apply();
    SceneManager::RegisterBuilder(kStartScene, [](Scene&) { BuildStart(); });
}

void GameScenes::BuildStart() {
    GameObject::Create("GameEvents")->AddComponent<GameEvents>();
    GameObject::Create("HudEvents")->AddComponent<HudEvents>();
    GameObject::Create("TruckEvents")->AddComponent<TruckEvents>();
}

std::string GameScenes::Summary() {
    int hubs = 0;
    if (GameEvents::GetInstance()) ++hubs;
    if (HudEvents::GetInstance()) ++hubs;
    if (TruckEvents::GetInstance()) ++hubs;
    return std::to_string(hubs) + " event hubs";
}
