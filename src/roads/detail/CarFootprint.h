#pragma once
#include <optional>

class GameObject;

namespace TrafficDetail {

/// A car's footprint seen from above, from its solid box colliders (triggers
/// left out), in its own frame: what the traffic keeps its distances by.
struct CarFootprint {
    /// Half its size across and along it, metres.
    float halfWidth = 0.0f;
    float halfLength = 0.0f;
    /// How far forward of the car's origin the footprint's centre lies, metres.
    float offset = 0.0f;

    /// The footprint of `car`, or nothing when it has no solid box.
    static std::optional<CarFootprint> Of(GameObject& car);
};

}  // namespace TrafficDetail
