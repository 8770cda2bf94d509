/*
 * Adds the HUD scene only when it is not loaded yet, which avoids a second copy.
 */
#include "core/UILoader.h"

#include "platform/runtime/SceneManager.h"

void UILoader::Start() {
    if (!SceneManager::GetSceneByName(kHudScene))
        SceneManager::LoadScene(kHudScene, LoadSceneMode::Additive);
}
