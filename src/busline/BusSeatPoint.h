#pragma once
#include "platform/runtime/Component.h"

/// A seat of a bus model (or a wheelchair place), reserved by a boarding
/// passenger and freed when it alights.
class BusSeatPoint : public Component {
public:
    bool isAvailable = true;
    /// A wheelchair place.
    bool forWheelChair = false;
};
