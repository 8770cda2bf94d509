#include "menus/WatchAd.h"

#include "persistence/GameLinks.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"

void WatchAd::OnEnable() {
    if (Button* button = GetComponent<Button>()) {
        connections_.Connect(button->onClick, this, &WatchAd::OnClick);
    }
}

void WatchAd::OnDisable() {
    connections_.DisconnectAll();
}

void WatchAd::ContinueGame() {
    GameLinks::UnpauseGame();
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
