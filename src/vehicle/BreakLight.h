#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Vehicle;

/// The brake lamps' glow: it rises while the bus brakes, up to
/// `maxBrightness`, and dies away when the brake is let go, at 2 a second.
class BreakLight : public Component {
public:
    float maxBrightness = 0.3f;
    /// The glow now (0 dark); the bus's view draws it.
    float brightness = 0.0f;
    ObjectPtr<Vehicle> truck;

    void Update() override;
};
