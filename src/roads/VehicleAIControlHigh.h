#pragma once
#include "platform/runtime/Component.h"

/// The driver of a pooled AI car. The crossings of the road network log
/// these in and out; the driving itself comes with the traffic work.
class VehicleAIControlHigh : public Component {};
