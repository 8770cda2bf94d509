#pragma once
#include <cstdint>
#include <string>

/// How a person at the keyboard drives into a bay and serves the stop,
/// rather than as the careful autopilot does: braking a little late or
/// early, standing past the bay or short of it and correcting, standing a
/// little askew, nudging the bus once it stands, pressing the stop keys at
/// varied moments and in varied orders, and reacting after a pause. All of
/// it within what a reasonable player does; none of it may cost the stop.
///
/// How it works. `ForStop` draws the quirks of the next stop from the
/// habits' own generator, seeded from the run's seed (the game's `Random`
/// is left alone, so a recorded run replays without the autopilot); the
/// careful driver's habits draw none. A test plays one quirk at a time by
/// handing the driver its own `Stop`.
class HumanHabits {
public:
    /// What the driver does at one stop.
    struct Stop {
        /// Where the first stand falls along the bay, metres from where the
        /// careful driver stands: past it (braking late) or short of it
        /// (early). The driver then corrects, backing up or creeping on.
        float standOffsetMetres = 0.0f;
        /// Off the bay's line at the stand, metres (positive: away from the
        /// kerb); coming in at a slant, the bus stands askew.
        float sideMetres = 0.0f;
        /// Once standing in the bay, the bus is nudged this far (negative:
        /// backed up) before the stop keys, metres.
        float nudgeMetres = 0.0f;
        /// Seconds before each stop key.
        float reactionSeconds = 0.0f;
        /// The door and kneel keys pressed on the way in, before the bay; and
        /// a door key in the bay while the bus still rolls.
        bool keysBeforeBay = false;
        bool doorWhileRolling = false;
        /// Kneels (when it will kneel) after opening the doors, not before.
        bool kneelAfterDoors = false;
        /// Taps R with the doors open, and again before driving on.
        bool reverseWithDoorsOpen = false;
        /// Closes the doors while passengers still get on, then opens them
        /// again.
        bool closeBeforeBoardingEnds = false;
        /// After closing up, presses a door key again (the stop is done, or
        /// not quite) and closes up once more.
        bool reopenAfterSale = false;

        bool operator==(const Stop&) const = default;
        /// The quirks as a short text ("late 1.8 m, askew 0.3 m, …").
        std::string Describe() const;
    };

    /// The careful driver: no quirks.
    static HumanHabits Careful();
    /// A person's habits, drawn from `seed`.
    static HumanHabits Person(std::uint64_t seed);
    /// Every stop the same `stop` (tests play one quirk).
    static HumanHabits Always(const Stop& stop);

    /// The quirks of the next stop.
    Stop ForStop();
    bool IsCareful() const { return kind_ == Kind::Careful; }
    /// Seconds a person waits before moving off at a green light or out of
    /// a bay (0 for the careful driver).
    float ReactionSeconds() const { return reactionSeconds_; }
    /// The cruising speed the driver keeps on the open road, m/s.
    float CruiseMps() const { return cruiseMps_; }

private:
    enum class Kind { Careful, Person, Always };

    float Uniform(float low, float high);
    bool Chance(float probability);

    Kind kind_ = Kind::Careful;
    Stop always_;
    std::uint64_t state_ = 0;
    float reactionSeconds_ = 0.0f;
    float cruiseMps_ = 0.0f;
};
