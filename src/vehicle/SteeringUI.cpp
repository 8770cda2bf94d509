/*
 * Uses the steering setting as an index into `steeringTypes`, refreshing on enable because changes
 * are not heard while disabled.
 */
#include "vehicle/SteeringUI.h"

#include "persistence/GameSettings.h"
#include "vehicle/detail/ShowOnly.h"

void SteeringUI::OnEnable() {
    connections_.Connect(GameSettings::OnGameSettingsChanged, this, &SteeringUI::Refresh);
    Refresh();
}

void SteeringUI::OnDisable() {
    connections_.DisconnectAll();
}

void SteeringUI::Refresh() {
    citybus::vehicle::ShowOnly(steeringTypes, GameSettings::GetInstance().GetSteeringValue());
}
