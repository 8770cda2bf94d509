/*
 * Polls the axes every frame and passes on the pedals' changes and the steering value. `Update`
 * calls `Controller` first, which refreshes `carCtrl`; `PressPedal` relies on that when there is
 * no HUD to carry the event.
 */
#include "vehicle/KeyboardInput.h"

#include "core/GameController.h"
#include "hubs/HudEvents.h"
#include "platform/runtime/FindObjects.h"
#include "vehicle/DesktopBindings.h"
#include "vehicle/MobileCarController.h"
#include "vehicle/Vehicle.h"

void KeyboardInput::Start() {
    carCtrl = FindObjectOfType<MobileCarController>();
}

MobileCarController* KeyboardInput::Controller() {
    GameController* game = GameController::GetInstance();
    Vehicle* bus = game ? game->currentVehicle.Get() : nullptr;
    // Looked up every frame, so steering follows a change of the current bus.
    if (bus && bus->vehicleCtrl) carCtrl = bus->vehicleCtrl;
    if (!carCtrl) carCtrl = FindObjectOfType<MobileCarController>();
    return carCtrl.Get();
}

void KeyboardInput::Update() {
    MobileCarController* controller = Controller();
    PressPedal(DesktopBindings::Axis(ThrottleAxis) != 0.0f, throttleHeld_,
               Pedal::PedalTypes::THROTTLE);
    PressPedal(DesktopBindings::Axis(BrakeAxis) != 0.0f, brakeHeld_, Pedal::PedalTypes::BREAK);
    const float steer = DesktopBindings::Axis(SteerAxis);
    // The `steering_` test lets one zero through on release to centre the wheel; after that, the
    // on-screen controls' value is left alone.
    if (controller && (steer != 0.0f || steering_)) controller->_steerValue = steer;
    steering_ = steer != 0.0f;
}

void KeyboardInput::PressPedal(bool held, bool& wasHeld, Pedal::PedalTypes type) {
    // Only a change gets past here, so a held key presses the pedal once.
    if (held == wasHeld) return;
    wasHeld = held;
    if (HudEvents* hud = HudEvents::GetInstance()) {
        if (held) {
            hud->PedalPressed(type);
        } else {
            hud->PedalReleased(type);
        }
        return;
    }
    // Without a `HudEvents` instance the pedals act on the controller directly.
    MobileCarController* controller = carCtrl.Get();
    if (!controller) return;
    const bool throttle = type == Pedal::PedalTypes::THROTTLE;
    if (held) {
        throttle ? controller->setThrottle() : controller->setHandBrake();
    } else {
        throttle ? controller->unsetThrottle() : controller->unsetHandBrake();
    }
}
