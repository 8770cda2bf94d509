#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

/// The options switch between the easy layout (no gear lever) and the pro
/// layout (with it), stored through `Controllers::setGearShift`. A `CLICK`
/// button toggles; of `TWO_BUTTONS` the one named "ProOff" chooses pro and
/// the other easy.
class ChangeGearShift : public Component {
public:
    enum class SwitchType { CLICK = 0, TWO_BUTTONS = 1 };

    ObjectPtr<GameObject> easy;
    ObjectPtr<GameObject> pro;
    SwitchType changeType = SwitchType::CLICK;
    bool hasProGear = false;

    void Awake() override;
    void Start() override;
    /// Bound to the button's click.
    void OnClick();

private:
    void ShowStatus();
};
