#pragma once
#include "hubs/GearStates.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class RectTransform;

/// The forward/reverse gear lever of the HUD. A click of its button
/// switches the direction (`SwitchGear`) and raises
/// `HudEvents.DirectionChanged(state)`; the selected bus turns it into the
/// drive direction and the reversing lamps. At creation the lever binds its
/// button and switches once, so the state in effect afterwards is the
/// opposite of the one authored.
class GearShift : public Component {
public:
    using GearStates = ::GearStates;

    /// Distance the lever's handle moves between its two positions, canvas units.
    static constexpr float kHandleTravel = 50.0f;

    GearStates state = GearStates::FORWARD;
    /// The lever's handle, moved up for forward and down for reverse.
    ObjectPtr<RectTransform> handle;

    void Awake() override;
    /// Switches the direction, beeps in reverse, moves the handle, announces it.
    void SwitchGear();
};
