/*
 * Uses the gearbox setting as an index into `shiftTypes`; enabling only connects to settings
 * changes, and the first refresh comes from `Start`.
 */
#include "vehicle/GearShiftUI.h"

#include "persistence/GameSettings.h"
#include "vehicle/detail/ShowOnly.h"

void GearShiftUI::Start() {
    Refresh();
}

void GearShiftUI::OnEnable() {
    connections_.Connect(GameSettings::OnGameSettingsChanged, this, &GearShiftUI::Refresh);
}

void GearShiftUI::OnDisable() {
    connections_.DisconnectAll();
}

void GearShiftUI::Refresh() {
    citybus::vehicle::ShowOnly(shiftTypes, GameSettings::GetInstance().GetGBType());
}
