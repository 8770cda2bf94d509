/*
 * Switches a panel on and off by key or by call, and refreshes its status line on each Update
 * while it is shown. The key is read before the visibility test, so that a hidden menu can still
 * be opened.
 */
#include "services/OnlineMenu.h"

#include "persistence/OnlineClient.h"
#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"

void OnlineMenu::Update() {
    if (Input::GetKeyDown(KeyCode::F4)) Toggle();
    if (!IsShown()) return;
    if (Text* status = statusText.Get())
        status->SetText("Services server: " + OnlineClient::getInstance().StatusText());
}

void OnlineMenu::Show() {
    if (GameObject* shown = panel.Get()) shown->SetActive(true);
}

void OnlineMenu::Hide() {
    if (GameObject* shown = panel.Get()) shown->SetActive(false);
}

void OnlineMenu::Toggle() {
    if (IsShown())
        Hide();
    else
        Show();
}

bool OnlineMenu::IsShown() const {
    // A missing panel counts as hidden, so Toggle then ends in a Show that does nothing.
    const GameObject* shown = panel.Get();
    return shown && shown->activeSelf();
}
