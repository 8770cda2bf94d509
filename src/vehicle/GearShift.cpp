/*
 * Flips the drive direction on each click, keeping the reversing beep, the handle and the HUD
 * event in step with `state`.
 */
#include "vehicle/GearShift.h"

#include "hubs/HudEvents.h"
#include "platform/audio/SoundGroups.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

void GearShift::Awake() {
    if (Button* button = GetComponent<Button>()) {
        // The weak handle makes a click after the lever's destruction do nothing.
        button->onClick.AddListener([lever = ObjectPtr<GearShift>(this)] {
            if (lever) lever->SwitchGear();
        });
    }
    SwitchGear();
}

void GearShift::SwitchGear() {
    float handleMove = 0.0f;
    if (state == GearStates::REVERS) {
        state = GearStates::FORWARD;
        SoundGroups::StopBus("Beep");
        handleMove = kHandleTravel;
    } else {
        state = GearStates::REVERS;
        SoundGroups::PlaySound("Beep", 1.0f);
        handleMove = -kHandleTravel;
    }
    // The move is relative, so the handle must be authored at the position matching the authored
    // `state`.
    if (RectTransform* lever = handle.Get()) lever->anchoredPosition.y += handleMove;
    if (HudEvents* hud = HudEvents::GetInstance()) hud->DirectionChanged(state);
}
