#include "roads/detail/FollowingLaw.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace Law = TrafficDetail::FollowingLaw;

TEST(FollowingLawTest, BehindASteadyLeaderTheSafeSpeedIsTheLeadersAtTheTimeGap) {
    // gap = 2 m + speed × 1.2 s: 2, 8, 16.4 and 18.7 m.
    for (const float mps : {0.0f, 5.0f, 12.0f, 13.89f}) {
        EXPECT_NEAR(Law::SteadyGap(mps), 2.0f + 1.2f * mps, 1e-5f);
        EXPECT_NEAR(Law::SafeSpeed(Law::SteadyGap(mps), mps), mps, 1e-3f) << mps << " m/s";
        // Closer than that, slower than the leader; farther, faster.
        if (mps > 0.0f) {
            EXPECT_LT(Law::SafeSpeed(Law::SteadyGap(mps) - 1.0f, mps), mps);
            EXPECT_GT(Law::SafeSpeed(Law::SteadyGap(mps) + 1.0f, mps), mps);
        }
    }
    EXPECT_EQ(Law::SafeSpeed(Law::kStandingGapMetres, 10.0f), 0.0f);
    EXPECT_EQ(Law::SafeSpeed(0.5f, 0.0f), 0.0f);
}

TEST(FollowingLawTest, AFollowerAtTheTimeGapStopsShortOfALeaderThatBrakesAsHardAsACarCan) {
    // Both cars at `speed`, the follower at the steady gap; the leader brakes
    // at 18 m/s² (the hardest the traffic brakes). The follower decides every
    // 0.1 s and brakes as hard when the law says so.
    constexpr float kStep = 0.02f, kHardBrake = 18.0f, kLength = 4.5f;
    for (const float speed : {5.0f, 10.0f, 13.89f}) {
        float leader = Law::SteadyGap(speed) + kLength, follower = 0.0f;
        float vLeader = speed, vFollower = speed, wanted = speed;
        float closest = 1e9f;
        for (int step = 0; step < 500; ++step) {
            if (step % 5 == 0) wanted = Law::SafeSpeed(leader - follower - kLength, vLeader);
            vLeader = std::max(0.0f, vLeader - kHardBrake * kStep);
            vFollower = wanted < vFollower ? std::max(wanted, vFollower - kHardBrake * kStep)
                                           : std::min(wanted, vFollower + 6.0f * kStep);
            leader += vLeader * kStep;
            follower += vFollower * kStep;
            closest = std::min(closest, leader - follower - kLength);
        }
        EXPECT_GT(closest, 0.5f) << speed << " m/s";
    }
}

TEST(FollowingLawTest, ACarOnItsStopCurveStopsWithinTheDistance) {
    EXPECT_EQ(Law::StopSpeed(0.0f), 0.0f);
    EXPECT_EQ(Law::StopSpeed(-1.0f), 0.0f);
    for (const float metres : {1.0f, 5.0f, 20.0f, 60.0f}) {
        const float v = Law::StopSpeed(metres);
        // It drives on for a decision, then brakes at the planned rate.
        const float used = v * Law::kDecisionSeconds + v * v / (2.0f * Law::kBrakeMps2);
        EXPECT_NEAR(used, metres, 1e-3f) << metres << " m";
    }
    // Far enough ahead to stop from top speed, with the time gap to spare.
    EXPECT_GE(Law::LookAheadMetres(13.89f),
              13.89f * 13.89f / (2.0f * Law::kBrakeMps2) + Law::SteadyGap(13.89f));
}
