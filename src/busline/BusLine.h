#pragma once
#include "platform/runtime/Component.h"

/// A bus line: its stops in order, timetable and tallies.
class BusLine : public Component {};
