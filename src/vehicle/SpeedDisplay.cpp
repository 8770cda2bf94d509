/*
 * Settings changes only store the factor and label, while `TakeBus` stores the bus's body and
 * restarts the `CheckSpeed` loop. That loop reads both at each pass, so a change of units appears
 * with the next reading, up to a second later.
 */
#include "vehicle/SpeedDisplay.h"

#include <cmath>

#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "persistence/GameSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Waits.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/Drivetrain.h"
#include "vehicle/Vehicle.h"

namespace {
constexpr const char* kCheckRoutine = "CheckSpeed";
}  // namespace

std::string SpeedDisplay::SpeedText(float speedMps, float unitsPerMps) {
    const float shown = std::fabs(speedMps) * unitsPerMps;
    // Converting NaN or infinity to an integer is undefined, so such a speed is shown as 0.
    if (!std::isfinite(shown)) return "0 ";
    // nearbyint rounds in the default mode: halves go to the even neighbour.
    return std::to_string(static_cast<long>(std::nearbyint(shown))) + " ";
}

void SpeedDisplay::OnEnable() {
    // Units come first, so that the first reading already uses them.
    GameSettingsChanged();
    connections_.Connect(GameSettings::OnGameSettingsChanged, this,
                         &SpeedDisplay::GameSettingsChanged);
    connections_.Connect(GameEvents::OnVehicleSelected, this,
                         &SpeedDisplay::HandleOnVehicleSelected);
    // Picks up a bus chosen before this display was enabled, for which no event will come.
    TakeBus();
}

void SpeedDisplay::OnDisable() {
    connections_.DisconnectAll();
    StopRoutine(kCheckRoutine);
}

void SpeedDisplay::GameSettingsChanged() {
    const bool km = GameSettings::GetInstance().GetUnits() == "km";
    factor = km ? kKmhPerMps : kMphPerMps;
    unitsLabel = km ? "KM/H" : "MP/H";
}

void SpeedDisplay::HandleOnVehicleSelected(Vehicle*) {
    TakeBus();
}

void SpeedDisplay::TakeBus() {
    Vehicle* bus = GameController::CurrentVehicle();
    if (!bus) return;
    currentTruck = bus;
    // A bus without a separate engine object is expected to carry the body itself.
    GameObject* engine = bus->engine ? bus->engine.Get() : bus->gameObject();
    currentTruckRig = engine->GetComponent<Rigidbody>();
    drivetrain = engine->GetComponent<Drivetrain>();
    // Stopping first keeps a single loop running however often a bus is selected.
    StopRoutine(kCheckRoutine);
    StartRoutine(kCheckRoutine, CheckSpeed());
}

Routine SpeedDisplay::CheckSpeed() {
    co_await EndOfFrame{};
    // Ends the routine if the bus has gone by the end of the frame; the next selection starts it
    // again.
    if (!GameController::CurrentVehicle()) co_return;
    while (true) {
        const Rigidbody* body = currentTruckRig.Get();
        // The length of the velocity has no sign, so reversing reads as a positive speed; without
        // a body the display shows 0.
        const float mps = body ? glm::length(body->Velocity()) : 0.0f;
        if (Text* number = speed.Get()) number->SetText(SpeedText(mps, factor));
        if (Text* units = speedUnits.Get()) units->SetText(unitsLabel);
        co_await WaitForSeconds(kPeriodSeconds);
    }
}
