/*
 * Routes the pause panel's five buttons to the HUD controller, the info panel or the scene flow.
 * The buttons are bound while the component is enabled and released when it is disabled. Restart
 * and Menu go through the confirm panel when there is one and act at once when there is none.
 * Targets are looked up on each click, and a missing one makes the click do nothing.
 */
#include "busline/PauseMenu.h"

#include "busline/ConfirmPanel.h"
#include "busline/GameUIController.h"
#include "busline/InfoPanel.h"
#include "hubs/HudEvents.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/DesktopBindings.h"

void PauseMenu::OnEnable() {
    resume_.Bind(resumeButton.Get(), this, &PauseMenu::Resume);
    restart_.Bind(restartButton.Get(), this, &PauseMenu::Restart);
    settings_.Bind(settingsButton.Get(), this, &PauseMenu::Settings);
    keys_.Bind(keysButton.Get(), this, &PauseMenu::Keys);
    menu_.Bind(menuButton.Get(), this, &PauseMenu::Menu);
    // Only a way back that leads somewhere is offered.
    if (Button* menu = menuButton.Get())
        menu->gameObject()->SetActive(HudEvents::OnGoToMenuAction.HasHandlers());
}

void PauseMenu::OnDisable() {
    resume_.Unbind();
    restart_.Unbind();
    settings_.Unbind();
    keys_.Unbind();
    menu_.Unbind();
}

void PauseMenu::Resume() {
    if (GameUIController* hud = controller.Get()) hud->HidePause();
}

void PauseMenu::Restart() {
    // The answer may come after this call has returned, so the callback keeps its own handle and
    // looks the controller up again; if it is gone by then, nothing happens.
    ObjectPtr<GameUIController> hud = controller;
    if (ConfirmPanel* ask = confirm.Get()) {
        ask->Ask(kRestartQuestion, [hud] {
            if (GameUIController* c = hud.Get()) c->Restart();
        });
    } else if (GameUIController* c = hud.Get()) {
        c->Restart();
    }
}

void PauseMenu::Settings() {
    if (GameUIController* hud = controller.Get()) hud->ShowSettings();
}

void PauseMenu::Keys() {
    if (InfoPanel* panel = info.Get()) panel->Tell("Keys", DesktopBindings::HelpText());
}

void PauseMenu::Menu() {
    // Captures nothing, so it does not depend on this menu still existing when the question is
    // answered.
    const auto leave = [] {
        if (HudEvents* events = HudEvents::GetInstance()) events->GoToMenu();
    };
    if (ConfirmPanel* ask = confirm.Get()) {
        ask->Ask(kMenuQuestion, leave);
    } else {
        leave();
    }
}
