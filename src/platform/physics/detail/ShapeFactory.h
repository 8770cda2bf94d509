#pragma once
// Builds the Bullet shape of a collider at its object's current scale.
#include <string>

struct ColliderProxy;

class ShapeFactory {
public:
    /// Replaces `proxy.shape` (and its mesh data) with a shape for the
    /// collider's current parameters and lossy scale; records the scale and
    /// the shape's volume. Returns false, with `error` set, for a shape that
    /// cannot be built (an empty or broken mesh).
    static bool Build(ColliderProxy& proxy, std::string& error);
};
