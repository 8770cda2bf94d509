#pragma once
#include <vector>

class Drivetrain;

/// A combustion engine as the drivetrain sees it: the torque it gives at a
/// crankshaft speed, from a curve, and whether it runs.
///
/// The curve's points are (rpm, N·m) at full throttle, ascending in rpm;
/// between points the torque is interpolated, below the first point it is
/// the first point's. The governor fades the torque to zero between
/// `maxRpm` and `maxRpm` × 1.03, which is what limits a vehicle's top speed
/// in its highest gear. With the throttle closed the engine brakes with up
/// to `frictionTorque` (at `maxRpm`, proportionally less below).
class CarEngine {
public:
    struct TorquePoint {
        float rpm = 0.0f;
        float torque = 0.0f;  ///< N·m at full throttle
    };

    std::vector<TorquePoint> torqueCurve{{1000.0f, 120.0f}, {3000.0f, 150.0f}, {6000.0f, 120.0f}};
    /// Crankshaft speed while idling, rpm.
    float idleRpm = 800.0f;
    /// Governed speed, rpm.
    float maxRpm = 6000.0f;
    /// Engine braking at `maxRpm` with the throttle closed, N·m.
    float frictionTorque = 40.0f;

    bool IsStarted() const { return started_; }

    /// Full-throttle torque at `rpm`, N·m (0 past the governor).
    float MaxTorqueAt(float rpm) const;
    /// Torque at `rpm` with `throttle` (0…1) open: the curve scaled by the
    /// throttle, less engine braking for the part that is closed, N·m.
    float Torque(float rpm, float throttle) const;
    /// Largest torque of the curve, N·m.
    float PeakTorque() const;

private:
    friend class Drivetrain;
    bool started_ = true;
};
