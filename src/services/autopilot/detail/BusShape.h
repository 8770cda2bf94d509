#pragma once

class Vehicle;

namespace AutopilotDetail {

/// Where the parts of a bus that the autopilot drives by are, along the
/// bus's forward axis from its origin, metres: the ends of its body and the
/// front of its red-light sensor; and half its width.
struct BusShape {
    float frontMetres = 6.0f;
    float backMetres = -6.0f;
    float sensorReachMetres = 5.0f;
    float halfWidthMetres = 1.25f;

    float LengthMetres() const { return frontMetres - backMetres; }

    /// Measures `bus` from its colliders and sensors (the defaults stand
    /// for what it lacks).
    static BusShape Of(const Vehicle& bus);
};

}  // namespace AutopilotDetail
