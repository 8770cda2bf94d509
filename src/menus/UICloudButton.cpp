/*
 * Decides at each click between the cloud panel and the offline message; a state other than
 * `Offline` counts as ready.
 */
#include "menus/UICloudButton.h"

#include "menus/UIErrorPopup.h"
#include "persistence/OnlineClient.h"
#include "platform/runtime/GameObject.h"

void UICloudButton::OnClick() {
    const bool ready = OnlineClient::getInstance().State() != NetService::State::Offline;
    if (ready) {
        if (GameObject* panel = cloudPanel.Get()) panel->SetActive(true);
    } else if (UIErrorPopup* popup = errorPopup.Get()) {
        popup->Show(kOfflineMessage);
    }
}
