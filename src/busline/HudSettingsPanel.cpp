/*
 * Binds the panel's two buttons while it is enabled and passes their presses on, one to the HUD
 * events, the other to the controller.
 */
#include "busline/HudSettingsPanel.h"

#include "busline/GameUIController.h"
#include "hubs/HudEvents.h"
#include "platform/runtime/GameObject.h"

void HudSettingsPanel::OnEnable() {
    options_.Bind(optionsButton.Get(), this, &HudSettingsPanel::Options);
    back_.Bind(backButton.Get(), this, &HudSettingsPanel::Back);
    // Asked on enabling, so a handler added later shows the button at the next opening.
    if (Button* options = optionsButton.Get())
        options->gameObject()->SetActive(HudEvents::OnShowOptionsAction.HasHandlers());
}

void HudSettingsPanel::OnDisable() {
    options_.Unbind();
    back_.Unbind();
}

void HudSettingsPanel::Options() {
    if (HudEvents* events = HudEvents::GetInstance()) events->ShowOptions();
}

void HudSettingsPanel::Back() {
    if (GameUIController* hud = controller.Get()) hud->HideSettings();
}
