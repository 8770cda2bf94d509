#pragma once
#include "platform/runtime/Component.h"

/// Draws a route-map car's turn signals: an amber glow at each of its
/// yellow lamps (AILights), seen while the lamp is lit, so a blinking
/// pair flashes as the car changes lanes. It reads the car and changes
/// nothing of it.
class AILightsView : public Component {
public:
    void Start() override;
};
