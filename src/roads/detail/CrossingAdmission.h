#pragma once
#include "roads/detail/TrafficLanesFwd.h"

class OrvRoadManager;
class VehicleAIControlHigh;

namespace TrafficDetail {

/// Whether an AI car at the head of its lane may drive into a crossroad's
/// box along its next route, and if not, why.
///
/// The rules, in order:
/// - Light: red holds everyone; yellow holds a car that can still stop
///   comfortably, unless it already stands at the line (it waited for a
///   gap through the green and now clears the crossroad), and any car that
///   would not be over the line before the yellow ends.
/// - Box: a car already in the box, or let in, on a way that crosses or
///   merges with this one (LaneGeometry::Conflict) holds it until that car
///   is past the place where the two ways meet (a merging one: until it has
///   left the box). Cars from the same lane follow each other instead.
/// - Yield: a moving car that will reach its own stop line within
///   `kYieldSeconds` on a conflicting way of better rank (straight on and
///   right before left; the main road before side roads) goes first; so
///   does a car on a conflicting way that has been first at its line for
///   `kLongWaitSeconds` and longer than this one, and is held only by the
///   crossing traffic (a left turn facing a steady stream would otherwise wait for ever,
///   as no car may wait for its gap inside the box).
/// - Room: the lane beyond the box must have room for this car and for
///   every car let in before it towards that lane, so that no car ever
///   stands inside the box (counting the room the last car there makes in
///   the next moments when it is driving off).
/// - Bus: the bus, or where it is going within a few seconds, lies on the
///   car's way through the box or just beyond it (TrafficDetail::BusAhead).
/// A car let in is logged into the crossing (OrvRoadCrossing::AddVehicle)
/// until its back has left the box.
namespace CrossingAdmission {

enum class Verdict { Go, Light, Box, Yield, Room, Bus };

/// Cars coming up faster than this count as going, m/s.
inline constexpr float kComingMps = 1.0f;
/// A car of better rank this near its line in time goes first, seconds.
inline constexpr float kYieldSeconds = 4.0f;
/// A car this long first at its line earns the way, seconds.
inline constexpr float kLongWaitSeconds = 5.0f;
/// A car this near its line, and slower than `kComingMps`, stands at it, metres.
inline constexpr float kAtLineMetres = 4.0f;
/// At yellow a car stops when it can braking this hard, m/s².
inline constexpr float kCanStopBrakeMps2 = 6.5f;
/// A car stopping may roll this far past its place, still short of the box, metres.
inline constexpr float kStopSlackMetres = 0.4f;

/// Where a car stands before a crossroad: its front's distance to where it
/// would stop (short of the box), and its centre's to the stop line (the
/// navigation point), metres.
struct Approach {
    float toStopMetres = 0.0f;
    float toLineMetres = 0.0f;
};

/// A verdict and the car it waits for (when a car holds it).
struct Decision {
    Verdict verdict = Verdict::Go;
    const VehicleAIControlHigh* by = nullptr;
};

/// The verdict for `car` at `approach`.
Decision MayEnter(const VehicleAIControlHigh& car, const OrvRoadManager& roads,
                  const TrafficLanes& lanes, const Approach& approach);

/// Seconds `car` needs to bring its centre over a line `metres` ahead,
/// speeding up as the traffic does from its speed now.
float SecondsToLine(const VehicleAIControlHigh& car, float metres);

/// Whether a car `toStopMetres` from where it would stop, going `mps`,
/// could still stop there braking at `kCanStopBrakeMps2`.
bool CanStop(float toStopMetres, float mps);

/// What the verdict means, for reports.
const char* Describe(Verdict verdict);

}  // namespace CrossingAdmission
}  // namespace TrafficDetail
