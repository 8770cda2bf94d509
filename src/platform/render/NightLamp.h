#pragma once
#include "platform/runtime/Component.h"

/// Switches a lamp with the time of day: while the global shader value
/// "_IS_DAY" is below one half, the LensFlare on this object shines at
/// `flareBrightness` and its Light is on; by day both are off. For street
/// lamps and lit signs, which need no game logic of their own.
class NightLamp : public Component {
public:
    float flareBrightness = 1.0f;
    void LateUpdate() override;
    void Start() override { LateUpdate(); }
};
