#include "roads/detail/FollowingLaw.h"

#include <algorithm>
#include <cmath>

namespace TrafficDetail::FollowingLaw {

namespace {
/// Cars always look at least this far ahead, metres.
constexpr float kMinLookAheadMetres = 30.0f;
constexpr float kLookAheadSpareMetres = 15.0f;
}  // namespace

float SafeSpeed(float gapMetres, float leaderMps) {
    const float room = gapMetres - kStandingGapMetres;
    if (room <= 0.0f) return 0.0f;
    const float reaction = kBrakeMps2 * kTimeGapSeconds;
    const float leader = std::max(0.0f, leaderMps);
    return std::max(0.0f, -reaction + std::sqrt(reaction * reaction + leader * leader +
                                                2.0f * kBrakeMps2 * room));
}

float StopSpeed(float metres) {
    if (metres <= 0.0f) return 0.0f;
    // Between two decisions the car keeps its speed, so it must be able to
    // stop in what is left after that.
    const float reaction = kBrakeMps2 * kDecisionSeconds;
    return std::max(0.0f, -reaction + std::sqrt(reaction * reaction + 2.0f * kBrakeMps2 * metres));
}

float LookAheadMetres(float mps) {
    const float v = std::max(0.0f, mps);
    return std::max(kMinLookAheadMetres,
                    v * v / (2.0f * kBrakeMps2) + SteadyGap(v) + kLookAheadSpareMetres);
}

}  // namespace TrafficDetail::FollowingLaw
