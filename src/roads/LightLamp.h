#pragma once
#include "platform/runtime/Component.h"

/// One lamp of a traffic-light head: lit while enabled, at `brightness`.
/// The renderer draws its glow; the head (OrvLights) switches and dims it.
class LightLamp : public Component {
public:
    /// Glow strength, 0 (dark) upwards; the head sets it from the camera distance.
    float brightness = 1.0f;
};
