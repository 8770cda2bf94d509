/*
 * Passes a toggle's changes on as bus actions through the HUD events.
 */
#include "vehicle/UIButtonFunction.h"

#include "hubs/HudEvents.h"
#include "platform/ui/Toggle.h"

void UIButtonFunction::Awake() {
    toggle = GetComponent<Toggle>();
    if (Toggle* own = toggle.Get()) {
        // Awake() only connects and does not call RefeshState(), since that would send an action
        // before the player touched the toggle.
        own->onValueChanged.AddListener([button = ObjectPtr<UIButtonFunction>(this)](bool) {
            if (button) button->RefeshState();
        });
    }
}

void UIButtonFunction::RefeshState() {
    const Toggle* own = toggle.Get();
    if (!own) return;
    if (HudEvents* hud = HudEvents::GetInstance())
        hud->BusButtonPressed(own->isOn() ? action : revaction, doorIndex);
}
