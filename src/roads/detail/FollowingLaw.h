#pragma once

/// How fast an AI car may drive behind what is ahead of it: a leading car,
/// or a place to stop (a stop line, the bus in its way).
///
/// The law is the usual safe-speed rule of traffic simulation: a car may go
/// as fast as lets it stop behind its leader, braking at `kBrakeMps2`, were
/// the leader to brake as hard, after reacting for `kTimeGapSeconds`. Behind
/// a leader going steadily that settles at a gap of `kStandingGapMetres` +
/// speed × `kTimeGapSeconds`: 2 m standing, 16.4 m at 12 m/s. A fixed reach
/// (the forward rays' 5 m at top speed) lets a car at 12 m/s close to 5 m
/// of a car that brakes, which no car stops in.
namespace TrafficDetail::FollowingLaw {

/// Gap kept to a standing leader, metres (bumper to bumper).
inline constexpr float kStandingGapMetres = 2.0f;
/// Time gap kept to a moving leader, seconds.
inline constexpr float kTimeGapSeconds = 1.2f;
/// Braking the law plans with, m/s² (the cars brake far harder when they must).
inline constexpr float kBrakeMps2 = 4.5f;
/// The longest time between two decisions of a car, seconds.
inline constexpr float kDecisionSeconds = 0.12f;

/// The highest safe speed, m/s, `gapMetres` (bumper to bumper) behind a
/// leader going `leaderMps`; 0 once the gap is down to the standing gap.
float SafeSpeed(float gapMetres, float leaderMps);

/// The highest speed, m/s, from which a car stops within `metres` braking
/// at `kBrakeMps2` after driving on until its next decision (0 at or past
/// the place).
float StopSpeed(float metres);

/// The gap the law settles at behind a leader going steadily at `mps`, metres.
inline float SteadyGap(float mps) {
    return kStandingGapMetres + mps * kTimeGapSeconds;
}

/// How far ahead a car going `mps` must look for what it may have to stop
/// for, metres: its stopping distance and the time gap, with room to spare.
float LookAheadMetres(float mps);

}  // namespace TrafficDetail::FollowingLaw
