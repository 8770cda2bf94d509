/*
 * Defines the direction values the indicator lever hands to the HUD.
 */
#pragma once
#include "platform/runtime/Component.h"

/// An indicator button.
class TurnLight : public Component {
public:
    enum class TurnDirections { LEFT = 0, RIGHT = 1, NONE = 2 };
};
