#pragma once
#include <vector>

#include "platform/render/SpriteSheet.h"

/// The driving HUD's glyphs, 128 pixels square, painted white on clear so a
/// button or lamp tints them (a lit indicator green, a pressed toggle dark):
/// "icon_pause", "icon_play", "icon_restart", "icon_menu", "icon_settings",
/// "icon_options", "icon_camera", "icon_headlights", "icon_high_beam",
/// "icon_wipers", "icon_indicator_left", "icon_indicator_right",
/// "icon_horn", "icon_fuel", "icon_damage", "icon_info", "icon_question",
/// "icon_keys", "icon_close", "icon_clock", "icon_speed"; and the gauges'
/// parts: "gauge_dial" (a half dial, empty on the left, full on the right),
/// "gauge_needle" (pointing up from the middle of its bottom edge) and
/// "gauge_face" (the cab dashboard's round dial, a scale of 270°).
class HudIconArt {
public:
    static std::vector<SpriteSheet::Picture> All();
};
