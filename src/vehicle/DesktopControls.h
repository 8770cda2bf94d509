#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/EventConnections.h"
#include "vehicle/DesktopBindings.h"
#include "vehicle/GearShift.h"
#include "vehicle/UIButtonFunction.h"

class Vehicle;

/// The desktop's keys and game-pad buttons for everything but the pedals
/// and the steering (see `KeyboardInput`): reverse, indicators, lights,
/// horn, doors, kneeling, platform, wipers, camera and pause. Each press
/// does what the matching HUD control does: it flips the HUD's gear lever
/// or stop toggle when the HUD has one, and otherwise raises the same
/// `HudEvents` the control would. Bindings: `DesktopBindings`.
class DesktopControls : public Component {
public:
    /// Raised by the camera key; the vehicle camera system switches to its
    /// next view.
    static inline Event<> OnNextCameraAction;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void HandleOnDirectionChange(GearShift::GearStates state);
    void HandleOnWipersOn() { wipersOn_ = true; }
    void HandleOnWipersOff() { wipersOn_ = false; }

private:
    static Vehicle* CurrentVehicle();
    void Reverse();
    void ToggleDoor(int doorIndex);
    void ToggleAllDoors();
    void ToggleKneeling();
    void TogglePlatform();
    void ToggleWipers();
    void TogglePause();
    /// Asks the open lines panel to start its focused line, unless it is
    /// locked (`HudEvents.OnStartLineAction`).
    void StartLine();
    /// Sends `on` or `off` through the HUD's stop toggle for `on` (and
    /// `doorIndex`) when it has one, else straight through `HudEvents`.
    void StopAction(UIButtonFunction::BusAction on, UIButtonFunction::BusAction off, bool isOn,
                    int doorIndex);

    EventConnections connections_;
    GearShift::GearStates direction_ = GearShift::GearStates::FORWARD;
    bool wipersOn_ = false;
};
