/*
 * Turns the tank's share into a needle angle, a lamp and a spaced warning beep. Fuel events and
 * direct tank readings both end in FuelChanged, so they behave alike.
 */
#include "vehicle/FuelDisplay.h"

#include <algorithm>

#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "hubs/TruckEvents.h"
#include "platform/audio/SoundGroups.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/vehicle/FuelTank.h"
#include "vehicle/Vehicle.h"

float FuelDisplay::NeedleDegrees(float percent) {
    // The input is a share, not a percentage: 0.5 gives 83 - 166 * 0.5 = 0, straight up. Values
    // outside 0 to 1 stop at the ends.
    const float share = std::clamp(percent, 0.0f, 1.0f);
    return kEmptyDegrees + (kFullDegrees - kEmptyDegrees) * share;
}

void FuelDisplay::OnEnable() {
    connections_.Connect(TruckEvents::OnFuelChangeAction, this, &FuelDisplay::FuelChanged);
    connections_.Connect(GameEvents::OnBusLineSelected, this,
                         &FuelDisplay::HandleOnBusLineSelected);
    connections_.Connect(GameEvents::OnVehicleSelected, this,
                         &FuelDisplay::HandleOnVehicleSelected);
    ReadTank(GameController::CurrentVehicle());
}

void FuelDisplay::OnDisable() {
    connections_.DisconnectAll();
}

void FuelDisplay::HandleOnVehicleSelected(Vehicle* vehicle) {
    ReadTank(vehicle);
}

void FuelDisplay::ReadTank(const Vehicle* bus) {
    const FuelTank* tank = bus ? bus->tank.Get() : nullptr;
    // Without a bus or tank the needle and lamp stay as they were.
    if (tank) FuelChanged(tank->Fraction());
}

void FuelDisplay::FuelChanged(float percent) {
    transform().SetLocalEulerAngles({0.0f, 0.0f, NeedleDegrees(percent)});
    GameObject* lamp = fuelIcon.Get();
    if (percent >= kLowShare) {
        if (lamp) lamp->SetActive(false);
        // Forgets the last beep, so the next drop below the limit sounds at once.
        lastBeepSeconds_ = -1.0f;
        return;
    }
    if (lamp) lamp->SetActive(true);
    // The tank reports every frame the engine burns fuel: a beep a frame
    // would be a drone, so it beeps as the lamp lights and then now and then.
    const float now = Time::GameTime();
    // After a beep at 12 s the next can sound from 17 s. The sign test lets the first one through:
    // at 2 s, 2 - (-1) = 3 would otherwise count as too soon.
    if (lastBeepSeconds_ >= 0.0f && now - lastBeepSeconds_ < kBeepSeconds) return;
    lastBeepSeconds_ = now;
    SoundGroups::PlaySound(kBeepGroup, 1.0f);
}
