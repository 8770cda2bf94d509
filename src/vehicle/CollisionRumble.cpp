/*
 * While enabled, answers each vehicle collision event with one fixed rumble. The vibration setting
 * is read at every collision, so a changed option counts from the next knock without reconnecting.
 */
#include "vehicle/CollisionRumble.h"

#include "hubs/GameEvents.h"
#include "persistence/GameSettings.h"
#include "persistence/GameSettingsVibration.h"
#include "platform/input/GamePads.h"

void CollisionRumble::OnEnable() {
    connections_.Connect(GameEvents::OnVehicleCollision, this,
                         &CollisionRumble::HandleOnVehicleCollision);
}

void CollisionRumble::OnDisable() {
    connections_.DisconnectAll();
}

void CollisionRumble::HandleOnVehicleCollision(Vehicle*) {
    constexpr int kOn = static_cast<int>(GameSettingsVibration::VibrationState::ON);
    if (GameSettings::GetInstance().GetVibrationValue() != kOn) return;
    GamePads::Rumble(kLowStrength, kHighStrength, kSeconds);
}
