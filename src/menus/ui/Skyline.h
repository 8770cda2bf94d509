#pragma once
#include "platform/runtime/Component.h"

/// Keeps its object (a distant skyline drawn round the city) centred on the
/// main camera, raised by `yOffset` metres, after every frame's camera move.
class Skyline : public Component {
public:
    float yOffset = 0.0f;

    void LateUpdate() override;
};
