#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Drivetrain;
class Text;
class Vehicle;

/// The gear display of the HUD: every frame it shows the current bus's gear
/// as the driver counts it (reverse "-1", neutral "0", first "1"…); a gear
/// label announced with `HudEvents.OnGearShiftAction` shows until the next
/// frame that knows the drivetrain.
class ChangeGear : public Component {
public:
    ObjectPtr<Text> gearLabel;
    /// The current bus's drivetrain, when its root object has one.
    ObjectPtr<Drivetrain> _currentDrivetrain;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ChangeGearFun(const std::string& gear);
    void HandleOnVehicleSelected(Vehicle* vehicle);

private:
    void TakeDrivetrain();
    EventConnections connections_;
};
