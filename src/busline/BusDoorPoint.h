#pragma once
#include "platform/runtime/Component.h"

/// A door of a bus model, where passengers get on and off.
class BusDoorPoint : public Component {};
