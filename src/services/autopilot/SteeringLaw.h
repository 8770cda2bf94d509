#pragma once
#include <glm/glm.hpp>

class DrivePath;
class Vehicle;

/// The autopilot's steering law: it keeps the bus's rear axle on the path,
/// as a bus driver keeps the rear wheels off the kerb and lets the front
/// swing out in a turn.
///
/// How it works. The bus turns about its rear axle (`Geometry`). The wheel
/// angle is the path's own curvature there (looked up a little ahead, for
/// the time the steering takes to turn) corrected for how far the rear axle
/// is off the path and how far the bus points off its direction, so that
/// both errors die away over `kSettleMetres` of road whatever the speed:
/// tan δ = wheelbase · (κ − e / L² − 2 sin ψ / L). (Pursuing a point ahead
/// instead, as pure pursuit does, cuts corners by metres with a long bus.)
/// The wheel angle, as a share of full lock,
/// is then turned into the steering axis the player would hold: the bus's
/// input controller narrows steering with speed (0.1 passes unchanged,
/// beyond it s · (1 + k) + 0.1 with k from 0 standing to −1 at 100 km/h),
/// so the axis is that narrowing undone. Shares the controller cannot give
/// (between 0.1 and the smallest narrowed value above it) are dithered
/// between the two neighbours, which the steering's own slew smooths out.
class SteeringLaw {
public:
    /// Road over which an offset from the path dies away, metres.
    static constexpr float kSettleMetres = 7.0f;
    /// The curvature is taken this far ahead of the rear axle, metres, plus
    /// this many seconds of speed (the steering's own turning time).
    static constexpr float kCurvatureAheadMetres = 1.0f;
    static constexpr float kCurvatureAheadSeconds = 0.45f;

    /// Where the bus turns about and how far it can steer.
    struct Geometry {
        /// Rear axle's distance ahead of the bus's origin, metres (negative: behind).
        float rearAxleMetres = -2.0f;
        float wheelbaseMetres = 5.5f;
        float maxSteerDegrees = 40.0f;
    };

    /// The geometry of `bus` from its wheels: the steered axle, and the
    /// fixed axles' mean (or, on a bus whose rear axle steers against the
    /// front, the point the two turn about).
    static Geometry Measure(const Vehicle& bus);

    explicit SteeringLaw(const Geometry& geometry) : geometry_(geometry) {}
    const Geometry& geometry() const { return geometry_; }

    /// Share of full lock (−1 left … 1 right) for a bus whose origin is at
    /// `position` heading `heading`, at `speedMps`, `s` metres along `path`,
    /// keeping `rightMetres` to the right of the path.
    float WheelShare(const DrivePath& path, const glm::vec2& position, const glm::vec2& heading,
                     float speedMps, float s, float rightMetres = 0.0f) const;

    /// The steering axis that makes the bus's controller steer `wheelShare`
    /// at `speedMps` (dithered where it cannot be had exactly).
    float AxisFor(float wheelShare, float speedMps);

private:
    Geometry geometry_;
    /// What dithering still owes the wheel.
    float ditherError_ = 0.0f;
};
