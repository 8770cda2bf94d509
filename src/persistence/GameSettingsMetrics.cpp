/*
 * Matches a toggle to the current units when it starts; a click only sends the number on and
 * leaves the toggle alone.
 */
#include "persistence/GameSettingsMetrics.h"

#include "persistence/GameSettings.h"
#include "platform/ui/Toggle.h"

void GameSettingsMetrics::Start() {
    if (Toggle* toggle = GetComponent<Toggle>()) {
        toggle->SetIsOn(static_cast<int>(metric) == GameSettings::GetInstance().GetMetrics());
    }
}

void GameSettingsMetrics::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    GameSettings::GetInstance().SetMetrics(static_cast<int>(metric));
}
