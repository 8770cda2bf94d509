/*
 * Keeps one manager alive across scenes and shows tutorial hints by id, each once until its key is
 * deleted. Both event handlers lead to the static `ShowTutorialPopup`, which works through the
 * registered instance, its hints and its cached popup. A hint's id is itself the settings key that
 * marks it as shown.
 */
#include "menus/TutorialManager.h"

#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "menus/UITutorialPopup.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/storage/SettingsStore.h"

void TutorialManager::Awake() {
    // A second manager, such as one from a scene loaded again, removes its object before it
    // registers or loads hints.
    if (TutorialManager* other = _instance.Get(); other && other != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    _instance = this;
    SceneManager::DontDestroyOnLoad(gameObject());
    if (dataList.empty()) dataList = TutorialData::LoadFolder(kFolder);
}

void TutorialManager::OnEnable() {
    connections_.Connect(GameEvents::OnBusLineSelected, this,
                         &TutorialManager::HandleOnBusLineSelected);
    connections_.Connect(HudEvents::OnShowTutorialAction, this,
                         &TutorialManager::HandleOnShowTutorial);
}

void TutorialManager::OnDisable() {
    connections_.DisconnectAll();
}

void TutorialManager::OnDestroy() {
    // A destroyed duplicate must leave the pointer alone, or the static calls would stop working
    // for the surviving manager.
    if (_instance.Get() == this) _instance = nullptr;
}

void TutorialManager::HandleOnBusLineSelected(BusLine*) {
    ShowTutorialPopup(kFirstLineHint);
}

void TutorialManager::HandleOnShowTutorial(const std::string& tutorialId) {
    ShowTutorialPopup(tutorialId);
}

void TutorialManager::ShowTutorialPopup(std::string_view tutorialId) {
    TutorialManager* manager = _instance.Get();
    if (!manager || SettingsStore::HasKey(tutorialId)) return;
    // The scene is searched only while no popup is cached.
    if (!manager->mTutorialPopup) manager->mTutorialPopup = FindObjectOfType<UITutorialPopup>(true);
    UITutorialPopup* popup = manager->mTutorialPopup.Get();
    if (!popup) return;
    for (const TutorialData& data : manager->dataList) {
        if (data.id != tutorialId) continue;
        popup->Show(data);
        // Marked only once the hint is found and handed to the popup, so an unknown id or a
        // missing popup does not use it up.
        SettingsStore::SetInt(tutorialId, 1);
        return;
    }
    Debug::LogWarning("There's no tutorial data with the specified id");
}

void TutorialManager::ResetTutorialStates() {
    if (TutorialManager* manager = _instance.Get()) {
        // Deletes just the keys of loaded hints, leaving other settings as they are.
        for (const TutorialData& data : manager->dataList)
            SettingsStore::DeleteKey(data.id);
    }
}
