#pragma once

class DrivePath;

/// How fast the autopilot wants the bus to go, and which pedal that takes.
///
/// How it works. Along the path ahead the bus may go at most as fast as the
/// curves allow (a lateral acceleration limit) and as fast as it can still
/// brake, at a planning deceleration well below what the brakes give, for
/// every place ahead where it must stand: the bay, a red light's stop line,
/// the car in front. The last metres to a stand are crept at walking pace so
/// the bus stops within a few centimetres. The pedals are then on/off as a
/// keyboard player's are: throttle below the wanted speed, brake above it,
/// neither in between.
class SpeedPlanner {
public:
    /// Top speed on the open road, m/s (45 km/h).
    static constexpr float kCruiseMps = 12.5f;
    /// Lateral acceleration allowed in curves, m/s².
    static constexpr float kLateralAccelMps2 = 1.4f;
    /// Deceleration planned for, m/s² (the brakes give about 6).
    static constexpr float kPlanDecelMps2 = 1.8f;
    /// Pace of the last metres to a stand, m/s, and over how many metres.
    static constexpr float kCreepMps = 1.4f;
    static constexpr float kCreepMetres = 4.0f;
    /// Closer than this to the stand, the bus brakes to a halt, metres.
    static constexpr float kHaltMetres = 0.3f;
    /// How far ahead curves are looked at, metres.
    static constexpr float kHorizonMetres = 70.0f;
    /// The bands of the pedal choice around the wanted speed, m/s.
    static constexpr float kThrottleBelowMps = 0.15f;
    static constexpr float kBrakeAboveMps = 0.35f;

    /// The wanted speed at `s` metres along `path` with the nearest stand at
    /// `standS` metres along (negative: none), capped at `capMps`.
    static float TargetSpeed(const DrivePath& path, float s, float standS, float capMps);
    /// The fastest speed from which the bus still stands `metres` ahead.
    static float SpeedToStandIn(float metres);

    struct Pedals {
        bool throttle = false;
        bool brake = false;
    };
    /// The pedals for driving at `speedMps` when `targetMps` is wanted.
    static Pedals PedalsFor(float targetMps, float speedMps);
};
