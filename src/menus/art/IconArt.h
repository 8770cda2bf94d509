#pragma once
#include <vector>

#include "platform/render/SpriteSheet.h"

/// The game's icons, 128 pixels square, coloured to read on the dark
/// panels: "icon_day", "icon_night", "icon_stop", "icon_terminal",
/// "icon_passengers", "icon_crash", "icon_time", "icon_ticket",
/// "icon_star", "icon_star_empty", "icon_lock", "icon_coin", "icon_door",
/// "icon_door_open", "icon_kneel", "icon_ramp", "icon_tick",
/// "icon_tick_empty", "icon_length", "icon_level", "icon_bus",
/// "icon_arrow", "icon_light", "icon_smile", "icon_exp", "icon_wheel",
/// "icon_camera", "icon_map", and the passenger kinds "passenger_normal", "passenger_elderly",
/// "passenger_wheelchair".
class IconArt {
public:
    static std::vector<SpriteSheet::Picture> All();
};
