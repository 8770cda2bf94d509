/*
 * Drives the loading screen from the chosen city to the running game. Start records the scene's
 * own objects and begins the additive load, Update shows its progress, and the game-loaded event
 * starts the routine that hands over to the city. The HUD-loaded flag on the game controller is
 * what both the full bar and the final step wait for. A failure stops the updates and leaves the
 * error panel with its way back to the menu.
 */
#include "core/PreGame.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "persistence/GameCity.h"
#include "platform/runtime/AsyncOperation.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Waits.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

bool Listed(const std::vector<ObjectPtr<GameObject>>& objects, const GameObject* object) {
    return std::any_of(objects.begin(), objects.end(),
                       [object](const ObjectPtr<GameObject>& o) { return o.Get() == object; });
}

}  // namespace

void PreGame::OnEnable() {
    connections_.Connect(GameEvents::OnGameLoaded, this, &PreGame::HandleOnGameLoaded);
    backBinding_.Bind(backButton.Get(), this, &PreGame::BackToMenu);
}

void PreGame::OnDisable() {
    connections_.DisconnectAll();
    backBinding_.Unbind();
}

void PreGame::Start() {
    preGameScene = gameObject()->scene();
    // A list filled beforehand is kept. Otherwise the roots are recorded before the load begins,
    // so that objects made later can be told apart and moved to the city.
    if (defaultSceneObjects.empty() && preGameScene) {
        for (GameObject* root : preGameScene->GetRootGameObjects())
            defaultSceneObjects.emplace_back(root);
    }
    const GameController* game = GameController::GetInstance();
    const GameCity* city = game ? game->currentCity : nullptr;
    if (!city) {
        SceneManager::LoadScene(kMenuScene);
        return;
    }
    levelName = city->sceneName;
    cityName_ = city->cityName;
    // Checked up front, so an unknown scene ends in the error panel and no load is started.
    if (!SceneManager::HasBuilder(levelName)) {
        ShowError("the game has no scene \"" + levelName + "\" for " + cityName_ + ".");
        return;
    }
    loadingOperation = SceneManager::LoadSceneAsync(levelName, LoadSceneMode::Additive);
}

float PreGame::Progress() const {
    if (!loadingOperation) return 0.0f;
    const GameController* game = GameController::GetInstance();
    if (loadingOperation->isDone && game && game->isGUILoaded) return 1.0f;
    // Half of the build gives 0.95 * 0.5 = 0.475, shown as 47 % after rounding down. The bar
    // reaches 1 only when the load is done and the HUD is up.
    return kCityShare * loadingOperation->progress;
}

void PreGame::Update() {
    // Once failed, the error is not logged or shown again each frame.
    if (failed_ || !loadingOperation) return;
    // A load can be done and still have failed; the error text tells the two apart.
    if (loadingOperation->isDone && !loadingOperation->error.empty()) {
        ShowError(cityName_ + " could not be built (" + loadingOperation->error + ").");
        return;
    }
    const float progress = Progress();
    if (Image* bar = progressBar.Get()) bar->SetFillAmount(progress);
    if (Text* text = progressText.Get()) {
        const int percent = static_cast<int>(std::floor(progress * 100.0f));
        const std::string what =
            loadingOperation->isDone ? "the driver's seat" : loadingOperation->step;
        text->SetText("Loading " + cityName_ + (what.empty() ? "" : ": " + what) + " ... " +
                      std::to_string(percent) + " %");
    }
}

void PreGame::ShowError(const std::string& why) {
    failed_ = true;
    Debug::LogError("the city cannot be loaded: " + why);
    if (GameObject* panel = errorPanel.Get()) panel->SetActive(true);
    if (Text* text = errorText.Get()) text->SetText(why);
}

void PreGame::BackToMenu() {
    SceneManager::LoadScene(kMenuScene);
}

void PreGame::HandleOnGameLoaded() {
    // The flag is not cleared again, so a repeated event cannot start a second handover.
    if (waiting_) return;
    waiting_ = true;
    StartRoutine("WaitUntilLoaded", WaitUntilLoaded());
}

Routine PreGame::WaitUntilLoaded() {
    Scene* city = SceneManager::GetSceneByName(levelName);
    // The event may arrive before the scene counts as loaded, so the scene is looked up afresh
    // each frame until it does.
    while (!city || !city->IsLoaded()) {
        co_await NextFrame{};
        city = SceneManager::GetSceneByName(levelName);
    }
    // Done before the objects are moved; the frame that follows lets the switch take effect while
    // the loading scene still exists.
    SceneManager::SetActiveScene(city);
    co_await NextFrame{};
    // What was made in the loading scene meanwhile belongs to the city.
    if (preGameScene && preGameScene->IsLoaded()) {
        for (GameObject* root : preGameScene->GetRootGameObjects()) {
            // Recorded roots stay behind and go away with the loading scene; anything else would
            // be lost in the unload if it were not moved.
            if (!Listed(defaultSceneObjects, root))
                SceneManager::MoveGameObjectToScene(root, SceneManager::GetSceneByName(levelName));
        }
    }
    co_await WaitUntil([] {
        const GameController* game = GameController::GetInstance();
        return game && game->isGUILoaded;
    });
    if (GameObject* shown = overlay.Get()) shown->SetActive(true);
    co_await WaitForSeconds(kLeaveSeconds);
    // Kept as the last step, since this component lives in the scene being unloaded.
    if (preGameScene) SceneManager::UnloadSceneAsync(preGameScene->name());
}
