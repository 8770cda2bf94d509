#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"
#include "vehicle/Pedal.h"

class MobileCarController;

/// Drives the bus from the keyboard and a game pad: the throttle and brake
/// axes press and release the pedals (as the on-screen pedals do, through
/// `HudEvents`), the steer axis sets the steering value of the bus's input
/// controller. It acts on changes only, so the on-screen controls keep
/// working beside it. Axis values come from `DesktopBindings::Axis`.
class KeyboardInput : public Component {
public:
    std::string ThrottleAxis = "Throttle";
    std::string BrakeAxis = "Brake";
    std::string SteerAxis = "Horizontal";
    /// The controller steered: the current bus's, else the first in the scene.
    ObjectPtr<MobileCarController> carCtrl;

    void Start() override;
    void Update() override;

private:
    MobileCarController* Controller();
    void PressPedal(bool held, bool& wasHeld, Pedal::PedalTypes type);

    bool throttleHeld_ = false;
    bool brakeHeld_ = false;
    bool steering_ = false;
};
