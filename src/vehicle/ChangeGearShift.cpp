/*
 * Turns button clicks into the stored gear-lever preference and shows the matching object. Start
 * loads the value, OnClick changes and saves it, and both finish in ShowStatus.
 */
#include "vehicle/ChangeGearShift.h"

#include "platform/ui/Button.h"
#include "vehicle/Controllers.h"

void ChangeGearShift::Awake() {
    if (Button* button = GetComponent<Button>()) {
        // The listener holds an ObjectPtr and tests it, so a click that arrives after this
        // component is gone does nothing.
        button->onClick.AddListener([self = ObjectPtr<ChangeGearShift>(this)] {
            if (self) self->OnClick();
        });
    }
}

void ChangeGearShift::Start() {
    hasProGear = Controllers::getGearShift();
    ShowStatus();
}

void ChangeGearShift::OnClick() {
    if (changeType == SwitchType::CLICK) {
        hasProGear = !hasProGear;
    } else {
        hasProGear = gameObject()->name == "ProOff";
    }
    Controllers::setGearShift(hasProGear);
    ShowStatus();
}

void ChangeGearShift::ShowStatus() {
    if (GameObject* shown = pro.Get()) shown->SetActive(hasProGear);
    if (GameObject* shown = easy.Get()) shown->SetActive(!hasProGear);
}
