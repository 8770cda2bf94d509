/*
 * Shows and changes the vibration setting through its integer, 0 or 1; without a Toggle, Start
 * does nothing but clicks still store.
 */
#include "persistence/GameSettingsVibration.h"

#include "persistence/GameSettings.h"
#include "platform/ui/Toggle.h"

void GameSettingsVibration::Start() {
    if (Toggle* toggle = GetComponent<Toggle>()) {
        toggle->SetIsOn(static_cast<int>(state) == GameSettings::GetInstance().GetVibrationValue());
    }
}

void GameSettingsVibration::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    GameSettings::GetInstance().SetVibrationValue(static_cast<int>(state));
}
