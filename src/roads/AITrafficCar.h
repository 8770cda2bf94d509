#pragma once
#include "platform/runtime/Component.h"

/// Marks a traffic car of the pool; no data and no behaviour.
class AITrafficCar : public Component {};
