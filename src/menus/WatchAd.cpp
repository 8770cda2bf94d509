/*
 * Resumes the lost game and hides its panel; both a bound button click and the video notice end in
 * ContinueGame, which skips a controller or panel that is gone.
 */
#include "menus/WatchAd.h"

#include "core/GameController.h"
#include "platform/runtime/GameObject.h"

void WatchAd::OnEnable() {
    click_.Bind(GetComponent<Button>(), this, &WatchAd::OnClick);
}

void WatchAd::OnDisable() {
    click_.Unbind();
}

void WatchAd::ContinueGame() {
    if (GameController* game = GameController::GetInstance()) game->unpauseGame();
    if (GameObject* panel = lostPanel.Get()) panel->SetActive(false);
}

void WatchAd::OnClick() {
    ContinueGame();
}

void WatchAd::OnGameVideoAdDisplayed(const std::string& network, const std::string& placement) {
    (void)network;
    (void)placement;
    ContinueGame();
}
