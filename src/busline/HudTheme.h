#pragma once
#include "platform/runtime/Component.h"

class Transform;

/// The look of the HUD's pictures left plain (no sprite, still white): a
/// picture left white would hide the city behind it. Full-screen pages
/// become a dark veil, buttons and toggles the sliced "button" frame,
/// filled gauges the amber "bar_fill", the other pictures the "panel"
/// frame; a picture with a sprite or a colour of its own keeps it.
///
/// On the HUD's root it themes what the panels add while they are shown
/// (the lines panel's rows, the tray's coins) after each frame's updates.
class HudTheme : public Component {
public:
    static void Apply(Transform& root);

    void LateUpdate() override;
};
