#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"

class Vehicle;

/// Shakes the driving game pad when the player's bus knocks into something,
/// while the vibration option is on (and the pad has motors).
class CollisionRumble : public Component {
public:
    /// Strength of the low- and high-frequency motors, 0…1, and how long.
    static constexpr float kLowStrength = 0.7f;
    static constexpr float kHighStrength = 0.45f;
    static constexpr float kSeconds = 0.35f;

    void OnEnable() override;
    void OnDisable() override;

    void HandleOnVehicleCollision(Vehicle* vehicle);

private:
    EventConnections connections_;
};
