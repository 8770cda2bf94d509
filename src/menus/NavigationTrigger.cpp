/*
 * Logs an error when a collider with the allowed tag enters while there is no game controller;
 * with a controller it returns quietly.
 */
#include "menus/NavigationTrigger.h"

#include <algorithm>
#include <cctype>

#include "core/GameController.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"

namespace {

// The sizes are compared first because std::equal reads as many characters from b as a has.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: std::tolower is undefined for negative values other than EOF.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

/// The active scene's place among the loaded scenes.
int ActiveSceneNumber() {
    const Scene* active = SceneManager::GetActiveScene();
    for (int i = 0; i < SceneManager::SceneCount(); ++i) {
        if (SceneManager::GetSceneAt(i) == active) return i;
    }
    // Without a match the logged number is -1.
    return -1;
}

}  // namespace

void NavigationTrigger::OnTriggerEnter(Collider& other) {
    if (!SameIgnoringCase(other.gameObject()->tag, allowedTag)) return;
    if (GameController::GetInstance()) return;
    Debug::LogError(std::string(kNoController) + std::to_string(ActiveSceneNumber()));
}
