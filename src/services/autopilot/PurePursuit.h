#pragma once
#include <glm/glm.hpp>

class DrivePath;
class Vehicle;

/// The autopilot's steering law: pure pursuit of a point on the path ahead.
///
/// How it works. The bus turns about its rear axle; the point `lookahead`
/// metres further along the path than the rear axle is the goal (beyond the
/// bus's nose: a shorter look steers too late for a long bus), and the
/// wheel angle that puts the rear axle on a circle through it is
/// atan(2 · wheelbase · sin α / lookahead), α being the goal's bearing. The
/// look-ahead grows with speed. The wheel angle, as a share of full lock,
/// is then turned into the steering axis the player would hold: the bus's
/// input controller narrows steering with speed (0.1 passes unchanged,
/// beyond it s · (1 + k) + 0.1 with k from 0 standing to −1 at 100 km/h),
/// so the axis is that narrowing undone. Shares the controller cannot give
/// (between 0.1 and the smallest narrowed value above it) are dithered
/// between the two neighbours, which the steering's own slew smooths out.
class PurePursuit {
public:
    /// Look-ahead from the rear axle: the wheelbase plus a base (so the goal
    /// lies ahead of the bus's nose, where a driver looks), growing with
    /// speed, at most a maximum.
    static constexpr float kLookaheadBeyondWheelbaseMetres = 2.5f;
    static constexpr float kLookaheadSecondsOfSpeed = 0.5f;
    static constexpr float kLookaheadMaxMetres = 18.0f;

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

    explicit PurePursuit(const Geometry& geometry) : geometry_(geometry) {}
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
