#include "services/autopilot/HumanHabits.h"

#include <cstdio>

#include "services/autopilot/SpeedPlanner.h"

namespace {

/// Mixed into the run's seed so the habits do not follow the game's own
/// numbers.
constexpr std::uint64_t kHabitsSalt = 0x6a09e667f3bcc909ull;

/// How often a person brakes late and stands past the bay, or early and
/// short of it, and by how much, metres.
constexpr float kLateShare = 0.45f;
constexpr float kEarlyShare = 0.2f;
constexpr float kLateMostMetres = 4.0f;
constexpr float kLateLeastMetres = 0.6f;
constexpr float kEarlyMostMetres = 2.5f;
constexpr float kEarlyLeastMetres = 0.8f;
/// Otherwise the stand is this close to the careful one, metres.
constexpr float kCloseMetres = 0.3f;
/// Off the bay's line (towards the kerb … away from it), metres.
constexpr float kSideTowardsKerbMetres = -0.1f;
constexpr float kSideAwayMetres = 0.35f;
/// A nudge once standing: how often and how far either way, metres.
constexpr float kNudgeShare = 0.3f;
constexpr float kNudgeMostMetres = 0.8f;
/// Seconds before each stop key.
constexpr float kReactionLeastSeconds = 0.2f;
constexpr float kReactionMostSeconds = 1.5f;
/// How often each slip happens at a stop.
constexpr float kKeysBeforeBayShare = 0.15f;
constexpr float kDoorWhileRollingShare = 0.25f;
constexpr float kKneelAfterDoorsShare = 0.4f;
constexpr float kReverseWithDoorsOpenShare = 0.2f;
constexpr float kCloseEarlyShare = 0.2f;
constexpr float kReopenShare = 0.25f;
/// A person's pause before moving off, and cruising speed, s and m/s.
constexpr float kPullAwayLeastSeconds = 0.3f;
constexpr float kPullAwayMostSeconds = 1.2f;
constexpr float kCruiseLeastMps = 10.5f;
constexpr float kCruiseMostMps = 13.0f;

}  // namespace

HumanHabits HumanHabits::Careful() {
    HumanHabits habits;
    habits.cruiseMps_ = SpeedPlanner::kCruiseMps;
    return habits;
}

HumanHabits HumanHabits::Person(std::uint64_t seed) {
    HumanHabits habits;
    habits.kind_ = Kind::Person;
    habits.state_ = seed ^ kHabitsSalt;
    habits.reactionSeconds_ = habits.Uniform(kPullAwayLeastSeconds, kPullAwayMostSeconds);
    habits.cruiseMps_ = habits.Uniform(kCruiseLeastMps, kCruiseMostMps);
    return habits;
}

HumanHabits HumanHabits::Always(const Stop& stop) {
    HumanHabits habits = Careful();
    habits.kind_ = Kind::Always;
    habits.always_ = stop;
    habits.reactionSeconds_ = stop.reactionSeconds;
    return habits;
}

float HumanHabits::Uniform(float low, float high) {
    // SplitMix64: the same numbers on every platform and compiler.
    state_ += 0x9e3779b97f4a7c15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    const float unit = static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    return low + (high - low) * unit;
}

bool HumanHabits::Chance(float probability) {
    return Uniform(0.0f, 1.0f) < probability;
}

HumanHabits::Stop HumanHabits::ForStop() {
    if (kind_ == Kind::Careful) return {};
    if (kind_ == Kind::Always) return always_;
    Stop stop;
    const float kind = Uniform(0.0f, 1.0f);
    if (kind < kLateShare)
        stop.standOffsetMetres = Uniform(kLateLeastMetres, kLateMostMetres);
    else if (kind < kLateShare + kEarlyShare)
        stop.standOffsetMetres = -Uniform(kEarlyLeastMetres, kEarlyMostMetres);
    else
        stop.standOffsetMetres = Uniform(-kCloseMetres, kCloseMetres);
    stop.sideMetres = Uniform(kSideTowardsKerbMetres, kSideAwayMetres);
    if (Chance(kNudgeShare)) stop.nudgeMetres = Uniform(-kNudgeMostMetres, kNudgeMostMetres);
    stop.reactionSeconds = Uniform(kReactionLeastSeconds, kReactionMostSeconds);
    stop.keysBeforeBay = Chance(kKeysBeforeBayShare);
    stop.doorWhileRolling = Chance(kDoorWhileRollingShare);
    stop.kneelAfterDoors = Chance(kKneelAfterDoorsShare);
    stop.reverseWithDoorsOpen = Chance(kReverseWithDoorsOpenShare);
    stop.closeBeforeBoardingEnds = Chance(kCloseEarlyShare);
    stop.reopenAfterSale = Chance(kReopenShare);
    return stop;
}

std::string HumanHabits::Stop::Describe() const {
    char text[256];
    std::snprintf(text, sizeof text,
                  "stand %+.1f m, side %+.2f m, nudge %+.1f m, react %.1f s%s%s%s%s%s%s",
                  static_cast<double>(standOffsetMetres), static_cast<double>(sideMetres),
                  static_cast<double>(nudgeMetres), static_cast<double>(reactionSeconds),
                  keysBeforeBay ? ", stop keys before the bay" : "",
                  doorWhileRolling ? ", door while rolling" : "",
                  kneelAfterDoors ? ", kneels after the doors" : "",
                  reverseWithDoorsOpen ? ", R with the doors open" : "",
                  closeBeforeBoardingEnds ? ", closes before boarding ends" : "",
                  reopenAfterSale ? ", reopens after the sale" : "");
    return text;
}
