#pragma once
#include <vector>

#include "platform/render/SpriteSheet.h"

/// The pictures of the driving controls, 128 pixels square unless said,
/// light glyphs to read over the city by day and by night:
/// the pedals "control_throttle" and "control_brake" (128 × 192), the
/// steering buttons "control_steer_left" and "control_steer_right", the
/// on-screen wheel "control_wheel" (256 square, its hub a horn pad), the
/// tilt gauge's "control_tilt" (a tilted phone) and its marker
/// "control_tilt_marker", the gear lever's gate "control_gear_gate"
/// (96 × 192) and knob "control_gear_knob", the indicator stalk
/// "control_stalk", the indicators "control_indicator_left" and
/// "control_indicator_right", the hazard triangle "control_hazard", the
/// headlamps "control_lights_off", "control_low_beam", "control_high_beam"
/// with the light switch's knob "control_lights_knob", "control_wipers",
/// "control_horn", and "control_outline", the sliced amber ring a bus
/// button wears while it is on.
class ControlsArt {
public:
    static std::vector<SpriteSheet::Picture> All();
};
