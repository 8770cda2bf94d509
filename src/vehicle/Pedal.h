#pragma once
#include "platform/runtime/Component.h"

/// An on-screen pedal or steering button.
class Pedal : public Component {
public:
    enum class PedalTypes { THROTTLE = 0, BREAK = 1, LEFT = 2, RIGHT = 3 };
};
