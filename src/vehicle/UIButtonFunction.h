#pragma once
#include "hubs/BusAction.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Toggle;

/// A bus-stop toggle of the HUD (kneeling, a door, the platform, wipers):
/// turning it on sends `action`, turning it off `revaction`, with the door
/// it addresses, through `HudEvents.OnUIBusButtonAction`; the selected bus
/// runs its stop sequence from there.
class UIButtonFunction : public Component {
public:
    using BusAction = ::BusAction;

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
