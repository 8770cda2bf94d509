#pragma once
#include "platform/runtime/Component.h"

/// Keeps a HUD group readable on a dense screen: the canvas scales the HUD
/// with the screen's size in pixels, which on a small screen of many dots
/// per inch leaves its text tiny; this scales the group (about its pivot,
/// its corner of the screen) up until a text of `PanelKit::kTextSize` units
/// is `kLeastTextInches` tall, by at most `kMostScale`. On an ordinary
/// desktop screen the scale stays 1.
class HudScale : public Component {
public:
    static constexpr float kLeastTextInches = 0.12f;
    static constexpr float kMostScale = 1.25f;

    /// The scale for a canvas of `pixelsPerUnit` on a screen of `dpi`.
    static float ScaleFor(float pixelsPerUnit, float dpi);

    void Start() override;
    void LateUpdate() override;

private:
    void Apply();
};
