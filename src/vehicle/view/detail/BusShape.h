#pragma once
#include <vector>

#include "vehicle/view/BusGeometry.h"

class GameObject;

namespace BusViewDetail {

/// A bus's shape as the body generator wants it, read from the bus's own
/// objects: the body boxes under "Colliders" (length, width, height, floor),
/// the wheels under "Wheels" (radius, the front and rear axles), the doors
/// under "Doors" (where they open, which one has the platform). Metres in
/// the bus's frame; `bodyCenterZ` is where the middle of the body lies
/// (the generator builds a body centred on z = 0).
struct BusShape {
    BusStyle style;
    float bodyCenterZ = 0.0f;
    /// Where two body sections meet (articulated buses), in the bus frame.
    std::vector<float> jointsZ;
};

/// Reads the shape; a bus without body boxes keeps the generator's default
/// size, one without wheels the default axles.
BusShape ReadBusShape(const GameObject& bus);

}  // namespace BusViewDetail
