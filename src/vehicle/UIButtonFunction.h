#pragma once
#include "platform/runtime/Component.h"

/// A bus-stop button of the HUD (doors, kneeling, platform, wipers).
class UIButtonFunction : public Component {
public:
    enum class BusAction {
        SUSPENSION = 0,
        DOORCLOSE = 1,
        DOOROPEN = 2,
        PLATFORMOUT = 3,
        PLATFORMIN = 4,
        WIPERSON = 5,
        WIPERSOFF = 6,
        NONE = 7
    };
};
