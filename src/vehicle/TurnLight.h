#pragma once
#include "hubs/TurnDirections.h"
#include "platform/runtime/Component.h"

/// An indicator button.
class TurnLight : public Component {
public:
    using TurnDirections = ::TurnDirections;
};
