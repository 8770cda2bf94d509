#pragma once
#include "platform/serialization/FloatJson.h"

/// The JSON value type of baked files: numbers are read as float with
/// correct rounding, so every float the bake wrote comes back exactly.
using BakedJson = FloatJson;
