#pragma once
#include "platform/runtime/Component.h"

/// The forward/reverse gear lever.
class GearShift : public Component {
public:
    enum class GearStates { FORWARD = 0, REVERS = 1 };
};
