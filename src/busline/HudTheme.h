#pragma once
#include "platform/runtime/Component.h"

class Transform;

/// The colours of the driving HUD's plain pictures, those drawn without a
/// sprite: the panels are built as layout (rectangles, texts, buttons) and
/// a picture left white would hide the city behind it. Full-screen pages
/// become a dark veil, buttons and toggles blue, filled gauges amber, the
/// other pictures dark panels; a picture given a colour of its own keeps it.
///
/// On the HUD's root it themes what the panels add while they are shown
/// (the lines panel's rows, the tray's coins) after each frame's updates.
class HudTheme : public Component {
public:
    static void Apply(Transform& root);

    void LateUpdate() override;
};
