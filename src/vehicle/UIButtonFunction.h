#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Toggle;

/// A bus-stop toggle of the HUD (kneeling, a door, the platform, wipers):
/// turning it on sends `action`, turning it off `revaction`, with the door
/// it addresses, through `HudEvents.OnUIBusButtonAction`; the selected bus
/// runs its stop sequence from there.
class UIButtonFunction : public Component {
public:
    enum class BusAction {
        SUSPENSION = 0,
        DOORCLOSE = 1,
        DOOROPEN = 2,
        PLATFORMOUT = 3,
        PLATFORMIN = 4,
        WIPERSON = 5,
        WIPERSOFF = 6,
        NONE = 7
    };

    /// Sent when the toggle turns on / off.
    BusAction action = BusAction::NONE;
    BusAction revaction = BusAction::NONE;
    /// The door addressed; -1 for actions without a door.
    int doorIndex = -1;
    /// The toggle on this object, taken at creation.
    ObjectPtr<Toggle> toggle;

    void Awake() override;
    /// Raises `HudEvents.BusButtonPressed` for the toggle's state; bound to
    /// the toggle's value change.
    void RefeshState();
};
