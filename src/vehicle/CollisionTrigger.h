#pragma once
#include "platform/runtime/Component.h"

/// Collision sensor of a truck body or trailer.
class CollisionTrigger : public Component {
public:
    enum class CollisionTypes { TRUCK = 0, TRAILER = 1 };
};
