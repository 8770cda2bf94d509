#pragma once

class Vehicle;

/// When the player's bus may start a stop action, what keeps it standing at
/// a stop, and when it has really driven away from the stop it was serving.
///
/// Opening a door, kneeling and putting the wheelchair platform out belong
/// to a stop being served, with the bus standing fully inside its bay;
/// anywhere else they are refused (the HUD says why), so a press on the
/// road never holds the bus. Closing a door, raising the bus and taking the
/// platform in are always allowed. While any door is open, the bus kneels
/// or is kneeling, the platform is out, or the tickets of the stop are
/// still to be sold, the bus stands; once all of it is undone it may drive.
///
/// A bus that has not left the bay has not driven out of it: a sensor
/// drifting out, a creep or a correction in the bay, or stopping a little
/// past it, keeps the stop in progress. Only once both sensors are out and
/// the bus is `kDriveOnMetres` from where the last one left has it driven
/// on.
class StopRules {
public:
    /// Slower than this the bus stands for the stop actions, m/s.
    static constexpr float kStandingMps = 0.5f;
    /// How far from where its last sensor left the bay a bus has driven on
    /// from the stop, metres: more than a long bus overshoots a bay by when
    /// it comes in too fast.
    static constexpr float kDriveOnMetres = 20.0f;

    /// Why a door, kneel or platform press is refused.
    enum class Refusal {
        NONE,
        /// No stop is being served here (on the road, or the stop is done).
        NO_STOP,
        /// The bus is not fully inside the bay (a sensor is out).
        NOT_IN_BAY,
        /// The bus still rolls.
        ROLLING
    };
    /// Whether `bus` may open a door, kneel or put the platform out now.
    /// Once one of them is open the bus stands held, and the others are
    /// allowed even when a sensor drifts out of the bay as the body leans.
    static Refusal MayStartAction(const Vehicle& bus);

    /// What keeps the bus standing at a stop, the first that applies.
    enum class Hold { NONE, DOORS, PLATFORM, KNEELING, SALE };
    static Hold HeldBy(const Vehicle& bus);

    /// The bus's speed, m/s (0 without a body).
    static float SpeedMps(const Vehicle& bus);
    /// Whether the platform of a wheelchair door is out.
    static bool PlatformOut(const Vehicle& bus);
};
