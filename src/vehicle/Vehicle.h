#pragma once
#include "platform/runtime/Component.h"

/// The player's bus: gameplay state of a drivable bus.
class Vehicle : public Component {
public:
    enum class LightsTypes { NONE = 0, LOW_BEAM = 1, HIGH_BEAM = 2 };
    enum class SuspensionDir { NONE = 0, UP = 1, DOWN = 2 };
};
