#pragma once
#include "platform/runtime/Component.h"

/// Marks the object that holds the traffic cars; no data and no behaviour.
class AITrafficContainer : public Component {};
