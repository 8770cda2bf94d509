#pragma once
#include "platform/runtime/Component.h"

/// One waypoint of a pedestrian group's loop: a marker without data; its
/// object's position is the waypoint.
class OrvPedestrianWaypoint : public Component {};
