/*
 * Polls the drivetrain for the gear and writes it to the label, which announced gear texts also
 * write to directly. The drivetrain is looked up on enabling and on each vehicle selection, not
 * every frame.
 */
#include "vehicle/ChangeGear.h"

#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/Drivetrain.h"
#include "vehicle/Vehicle.h"

void ChangeGear::OnEnable() {
    connections_.Connect(HudEvents::OnGearShiftAction, this, &ChangeGear::ChangeGearFun);
    connections_.Connect(GameEvents::OnVehicleSelected, this, &ChangeGear::HandleOnVehicleSelected);
    TakeDrivetrain();
}

void ChangeGear::OnDisable() {
    connections_.DisconnectAll();
}

void ChangeGear::HandleOnVehicleSelected(Vehicle*) {
    TakeDrivetrain();
}

void ChangeGear::TakeDrivetrain() {
    GameController* game = GameController::GetInstance();
    Vehicle* bus = game ? game->currentVehicle.Get() : nullptr;
    // Without a bus or drivetrain this becomes null, and Update then leaves the label's last text
    // standing.
    _currentDrivetrain = bus ? bus->GetComponent<Drivetrain>() : nullptr;
}

void ChangeGear::Update() {
    const Drivetrain* drivetrain = _currentDrivetrain.Get();
    Text* label = gearLabel.Get();
    // The drivetrain counts from reverse, so 0 shows "-1", 1 shows "0" and 2 shows "1".
    if (drivetrain && label) label->SetText(std::to_string(drivetrain->Gear() - 1));
}

void ChangeGear::ChangeGearFun(const std::string& gear) {
    if (Text* label = gearLabel.Get()) label->SetText(gear);
}
