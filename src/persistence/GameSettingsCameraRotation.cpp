/*
 * Ties a toggle to the camera-rotation setting by comparing and storing the enum's plain number,
 * so renumbering the enumerators changes what the setting's values mean.
 */
#include "persistence/GameSettingsCameraRotation.h"

#include "persistence/GameSettings.h"
#include "platform/ui/Toggle.h"

void GameSettingsCameraRotation::Start() {
    if (Toggle* toggle = GetComponent<Toggle>()) {
        toggle->SetIsOn(static_cast<int>(state) == GameSettings::GetInstance().GetCameraRotation());
    }
}

void GameSettingsCameraRotation::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    GameSettings::GetInstance().SetCameraRotation(static_cast<int>(state));
}
