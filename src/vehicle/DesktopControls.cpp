/*
 * Polls the key and pad bindings once a frame and turns each press into a call on the current bus,
 * a HUD event or a flip of a HUD control. The door, kneeling and platform commands read the bus's
 * real state, then all go through StopAction, which prefers the HUD's toggle to a direct event.
 * Gear direction and wiper state are instead remembered from HUD events, so they follow changes
 * made elsewhere, but only while this component is enabled.
 */
#include "vehicle/DesktopControls.h"

#include "core/GameController.h"
#include "core/PauseOverlay.h"
#include "hubs/HudEvents.h"
#include "platform/runtime/FindObjects.h"
#include "platform/ui/Toggle.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/TurnLight.h"
#include "vehicle/Vehicle.h"

using Action = DesktopBindings::Action;
using BusAction = UIButtonFunction::BusAction;

void DesktopControls::OnEnable() {
    connections_.Connect(HudEvents::OnDirectionChangeAction, this,
                         &DesktopControls::HandleOnDirectionChange);
    connections_.Connect(HudEvents::OnTurnOnWipersAction, this, &DesktopControls::HandleOnWipersOn);
    connections_.Connect(HudEvents::OnTurnOffWipersAction, this,
                         &DesktopControls::HandleOnWipersOff);
}

void DesktopControls::OnDisable() {
    connections_.DisconnectAll();
}

// This is the only place direction_ changes after construction. Reverse asks for a new direction
// without storing it, so the field holds what was announced, not what was requested.
void DesktopControls::HandleOnDirectionChange(GearShift::GearStates state) {
    direction_ = state;
}

Vehicle* DesktopControls::CurrentVehicle() {
    GameController* game = GameController::GetInstance();
    return game ? game->currentVehicle.Get() : nullptr;
}

void DesktopControls::Update() {
    HudEvents* hud = HudEvents::GetInstance();
    if (DesktopBindings::ActionDown(Action::Reverse)) Reverse();
    if (hud && DesktopBindings::ActionDown(Action::IndicatorLeft))
        hud->TurnLightClicked(TurnLight::TurnDirections::LEFT);
    if (hud && DesktopBindings::ActionDown(Action::IndicatorRight))
        hud->TurnLightClicked(TurnLight::TurnDirections::RIGHT);
    // Fetched once for lights and horn. The door, kneeling and platform methods look the bus up
    // again themselves and do nothing without one.
    Vehicle* bus = CurrentVehicle();
    if (bus && DesktopBindings::ActionDown(Action::Lights)) bus->SwitchLights();
    if (bus && DesktopBindings::ActionDown(Action::Horn)) bus->Horn();
    const Action doorKeys[] = {Action::Door1, Action::Door2, Action::Door3, Action::Door4};
    for (int door = 0; door < 4; ++door) {
        if (DesktopBindings::ActionDown(doorKeys[door])) ToggleDoor(door);
    }
    if (DesktopBindings::ActionDown(Action::AllDoors)) ToggleAllDoors();
    if (DesktopBindings::ActionDown(Action::Kneel)) ToggleKneeling();
    if (DesktopBindings::ActionDown(Action::Platform)) TogglePlatform();
    if (DesktopBindings::ActionDown(Action::Wipers)) ToggleWipers();
    if (DesktopBindings::ActionDown(Action::Camera)) OnNextCameraAction.Invoke();
    if (DesktopBindings::ActionDown(Action::Pause)) TogglePause();
    if (DesktopBindings::ActionDown(Action::StartLine)) StartLine();
}

void DesktopControls::StartLine() {
    if (HudEvents* hud = HudEvents::GetInstance()) hud->StartLine();
}

void DesktopControls::Reverse() {
    // A lever hidden by the player's preference still follows the key, so
    // it shows the right way once it is shown again.
    if (GearShift* lever = FindObjectOfType<GearShift>(true)) {
        lever->SwitchGear();
        // Stops here so that one press does not also raise the direct event below.
        return;
    }
    const bool forward = direction_ == GearShift::GearStates::FORWARD;
    if (HudEvents* hud = HudEvents::GetInstance())
        hud->DirectionChanged(forward ? GearShift::GearStates::REVERS
                                      : GearShift::GearStates::FORWARD);
}

void DesktopControls::ToggleDoor(int doorIndex) {
    Vehicle* bus = CurrentVehicle();
    // Four door keys exist whatever the bus has: on a two-door bus the third key gives index 2,
    // and 2 >= 2 ends the call.
    if (!bus || doorIndex >= static_cast<int>(bus->doors.size())) return;
    const BusDoorPoint* door = bus->doors[static_cast<std::size_t>(doorIndex)].Get();
    if (!door) return;
    StopAction(BusAction::DOOROPEN, BusAction::DOORCLOSE, door->isOpen, doorIndex);
}

// One closed door is enough to make the press mean "open all"; only when none is closed does it
// mean "close all". The first pass settles this before any door is toggled. With doors open,
// closed, open, anyClosed is true, so doors 0 and 2 are skipped and door 1 is toggled. An empty
// slot does not count as closed.
void DesktopControls::ToggleAllDoors() {
    Vehicle* bus = CurrentVehicle();
    if (!bus) return;
    bool anyClosed = false;
    for (const ObjectPtr<BusDoorPoint>& door : bus->doors) {
        if (door && !door->isOpen) anyClosed = true;
    }
    for (int i = 0; i < static_cast<int>(bus->doors.size()); ++i) {
        const BusDoorPoint* door = bus->doors[static_cast<std::size_t>(i)].Get();
        if (door && door->isOpen == anyClosed) continue;
        ToggleDoor(i);
    }
}

void DesktopControls::ToggleKneeling() {
    if (Vehicle* bus = CurrentVehicle())
        StopAction(BusAction::SUSPENSION, BusAction::SUSPENSION, bus->_down, -1);
}

void DesktopControls::TogglePlatform() {
    Vehicle* bus = CurrentVehicle();
    if (!bus) return;
    // One extended platform at a wheelchair door is enough for the press to mean "in"; otherwise
    // it asks for "out".
    bool platformOut = false;
    for (const ObjectPtr<BusDoorPoint>& door : bus->doors) {
        if (door && door->isForWheel && door->isPlatformOpen) platformOut = true;
    }
    StopAction(BusAction::PLATFORMOUT, BusAction::PLATFORMIN, platformOut, -1);
}

void DesktopControls::ToggleWipers() {
    HudEvents* hud = HudEvents::GetInstance();
    if (!hud) return;
    // wipersOn_ is left alone here; the wiper event handlers set it.
    if (wipersOn_) {
        hud->TurnOffWipers();
    } else {
        hud->TurnOnWipers();
    }
}

void DesktopControls::TogglePause() {
    GameController* game = GameController::GetInstance();
    if (!game) return;
    // As the HUD's pause and resume buttons do: the pause overlay shows.
    if (game->getStatus() == GameController::status::PAUSE) {
        PauseOverlay::ResumeTheGame();
    } else {
        PauseOverlay::PauseTheGame();
    }
}

void DesktopControls::StopAction(BusAction on, BusAction off, bool isOn, int doorIndex) {
    for (UIButtonFunction* button : FindObjectsOfType<UIButtonFunction>()) {
        Toggle* toggle = button->toggle.Get();
        if (!toggle || button->action != on || button->doorIndex != doorIndex) continue;
        // A toggle that disagrees with the real state is passed over, since SetIsOn(!isOn) would
        // give it the value it already shows. For an open door whose toggle shows off, the loop
        // finds no match and DOORCLOSE goes out directly.
        if (toggle->isOn() != isOn) continue;
        // The toggle sends the action itself, as a tap on it would.
        toggle->SetIsOn(!isOn);
        return;
    }
    if (HudEvents* hud = HudEvents::GetInstance())
        hud->BusButtonPressed(isOn ? off : on, doorIndex);
}
