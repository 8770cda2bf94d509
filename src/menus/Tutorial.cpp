/*
 * Records a tutorial step as seen, once, provided one of the listed elements bears its name.
 */
#include "menus/Tutorial.h"

#include "platform/runtime/GameObject.h"
#include "platform/storage/SettingsStore.h"

void Tutorial::showTutorial(const std::string& stepName) {
    const std::string key = "tutorial_" + stepName;
    // A name without an element stores nothing, so a later call can still record it.
    if (SettingsStore::HasKey(key)) return;
    for (const ObjectPtr<GameObject>& element : guiElements) {
        if (const GameObject* object = element.Get(); object && object->name == stepName) {
            SettingsStore::SetInt(key, 1);
            return;
        }
    }
}
