#pragma once

// The arithmetic of the bus's driving input, shared by the input
// controllers and kept apart so it can be checked on its own.
namespace citybus::vehicle {

/// Speed in km/h at which steering keeps only its constant part.
inline constexpr float kFullDampingKmh = 100.0f;
/// Steering passed unchanged around the centre, and the part that is kept
/// whatever the speed.
inline constexpr float kSteerCentre = 0.1f;
/// m/s → km/h and m/s → mph.
inline constexpr float kKmhPerMps = 3.6f;
inline constexpr float kMphPerMps = 2.237f;

/// Tilt steering: the device's sideways acceleration × `gain`, clamped to
/// −1…1, with the dead zone `deadZone` cut out (values inside it give 0,
/// values outside are moved towards 0 by it).
float TiltSteer(float accelerationX, float gain, float deadZone);

/// Narrows the steering `steer` with the speed of the driven tyres (m/s):
/// beyond ±0.1 it becomes s + k·s ± 0.1 with k from 0 (standing) to −1
/// (100 km/h and more), clamped to its side of −1…1.
float DampSteer(float steer, float tyreSpeedMps);

/// The gear to ask for: the current gear when driving forward, reverse (0)
/// when not; one up when only `shiftUp` is set, one down when only
/// `shiftDown`. The requests are cleared when exactly one of them was set.
int TargetGear(int currentGear, bool forward, bool& shiftUp, bool& shiftDown);

/// The speed governor's deceleration for an excess speed `excess` (display
/// units over the limit, above 2).
float GovernorDeceleration(float excess);

}  // namespace citybus::vehicle
