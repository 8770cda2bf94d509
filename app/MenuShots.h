#pragma once
#include <string>

class Engine;
class RenderSystem;

/// The watched run from the start menu (`citybus --autopilot --from-menu
/// --city C [--screenshot DIR]` in a window): `MenuPilot` plays the menu
/// through the player's inputs into the city and, once the bus is handed
/// over, back through the pause overlay; with a folder, a picture of each
/// screen on the way is written there: "flow_profiles.png",
/// "flow_new_profile.png", "flow_map.png", "flow_loading.png",
/// "flow_city.png", "flow_pause.png" and "flow_menu_again.png".
class MenuShots {
public:
    /// Plays it on `engine` (the start scene loaded). Exit code: 0 once back
    /// at the menu with every picture written, 1 otherwise (said why).
    /// With a folder only the frames of the pictures are drawn (a software
    /// renderer draws a city slowly).
    static int Play(Engine& engine, RenderSystem& render, const std::string& city,
                    const std::string& folder);
};
