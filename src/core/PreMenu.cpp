/*
 * Replaces the start scene with the menu as soon as it starts.
 */
#include "core/PreMenu.h"

#include "platform/runtime/SceneManager.h"

void PreMenu::Start() {
    SceneManager::LoadScene(kMenuScene);
}
