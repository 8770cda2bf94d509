/*
 * Tests two yielding decisions: which of two cars gives way at a crossing, and whether a car is
 * about to meet a bus. The first is a table in which each row sets this car's steering and the
 * other car's position, heading, steering and speed, and one loop compares MustWaitFor with the
 * row's answer. The second calls MeetsBusSoon with hand-made positions and velocities. Neither
 * needs a scene or an engine: the outcome rests on the arguments alone.
 */
#include <gtest/gtest.h>

#include "roads/detail/CrossingYield.h"

namespace {

using TrafficDetail::CrossingCar;
using TrafficDetail::CrossingCentre;
using TrafficDetail::MustWaitFor;

// The sign gives the turn: negative is left, positive is right.
constexpr float kLeft = -0.8f;
constexpr float kStraight = 0.0f;
constexpr float kRight = 0.8f;
const glm::vec3 kNorth{0, 0, 1}, kSouth{0, 0, -1}, kEast{1, 0, 0}, kWest{-1, 0, 0};

/// This car comes from the south, 12 m before the centre of a 9 m circle.
CrossingCar Self(float targetSteer) {
    // An x of 1.8 puts the car right of the axis, as in right-hand traffic; the oncoming cars
    // mirror it at -1.8.
    return {{1.8f, 0, -12}, kNorth, targetSteer, 6.0f};
}
const CrossingCentre kCentre{{0, 0, 0}, 9.0f};

struct Case {
    const char* what;
    float selfSteer;
    CrossingCar other;
    bool waits;
};

}  // namespace

TEST(CrossingYieldTest, WhoGivesWayToWhom) {
    // An oncoming car at z = 4 is about 4.4 m from the centre, inside the 9 m circle; at z = 12 it
    // is outside. For the left turns, a car at (16, -6) lies 14.2 m right and 6 m ahead of this
    // one, while (12, 1.8) lies 10.2 m right and 13.8 m ahead.
    const Case cases[] = {
        {"straight vs oncoming straight, both outside the centre",
         kStraight,
         {{-1.8f, 0, 12}, kSouth, kStraight, 6.0f},
         false},
        {"straight vs oncoming straight in the centre",
         kStraight,
         {{-1.8f, 0, 4}, kSouth, kStraight, 6.0f},
         true},
        {"straight vs oncoming car turning right in the centre",
         kStraight,
         {{-1.8f, 0, 4}, kSouth, kRight, 6.0f},
         false},
        {"straight vs a standing oncoming car in the centre",
         kStraight,
         {{-1.8f, 0, 4}, kSouth, kStraight, 0.0f},
         false},
        {"straight vs car from the right",
         kStraight,
         {{12, 0, 1.8f}, kWest, kStraight, 6.0f},
         true},
        {"straight vs car from the left",
         kStraight,
         {{-12, 0, -1.8f}, kEast, kStraight, 6.0f},
         false},
        {"left vs oncoming straight in the centre",
         kLeft,
         {{-1.8f, 0, 4}, kSouth, kStraight, 6.0f},
         true},
        {"left vs a standing oncoming car in the centre",
         kLeft,
         {{-1.8f, 0, 4}, kSouth, kStraight, 0.0f},
         true},
        {"left vs oncoming straight still outside",
         kLeft,
         {{-1.8f, 0, 14}, kSouth, kStraight, 6.0f},
         false},
        {"left vs oncoming car turning right in the centre",
         kLeft,
         {{-1.8f, 0, 4}, kSouth, kRight, 6.0f},
         false},
        {"left vs car from the right, more to the right than ahead",
         kLeft,
         {{16, 0, -6}, kWest, kStraight, 6.0f},
         true},
        {"left vs car from the right, more ahead than to the right",
         kLeft,
         {{12, 0, 1.8f}, kWest, kStraight, 6.0f},
         false},
        {"left vs left turner from the right", kLeft, {{12, 0, 1.8f}, kWest, kLeft, 6.0f}, true},
        {"left vs car from the right that passed the centre",
         kLeft,
         {{-3, 0, 1.8f}, kWest, kStraight, 6.0f},
         false},
        {"right turn never waits", kRight, {{-1.8f, 0, 4}, kSouth, kStraight, 6.0f}, false},
        {"a car behind is not approaching",
         kStraight,
         {{1.8f, 0, -20}, kNorth, kStraight, 6.0f},
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MustWaitFor(Self(c.selfSteer), c.other, kCentre), c.waits) << c.what;
}

TEST(CrossingYieldTest, TheBusMeetingTestLooksTwoSecondsAheadWithASecondOfMargin) {
    // Car northbound at 10 m/s, bus eastbound at 10 m/s; paths cross at (0, 0, 10).
    const glm::vec3 car(0, 0, 0), carV(0, 0, 10);
    // Both reach the crossing point after 1 s.
    EXPECT_TRUE(TrafficDetail::MeetsBusSoon(car, carV, {-10, 0, 10}, {10, 0, 0}));
    // The bus now needs 2.5 s and the car 1 s, a gap of 1.5 s.
    EXPECT_FALSE(TrafficDetail::MeetsBusSoon(car, carV, {-25, 0, 10}, {10, 0, 0}));
    // The paths now cross at z = 30, which the car reaches only after 3 s.
    EXPECT_FALSE(TrafficDetail::MeetsBusSoon(car, carV, {-10, 0, 30}, {10, 0, 0}));
    // Parallel paths never meet; a standing car yields to nothing.
    EXPECT_FALSE(TrafficDetail::MeetsBusSoon(car, carV, {3, 0, 0}, {0, 0, 10}));
    EXPECT_FALSE(TrafficDetail::MeetsBusSoon(car, {0, 0, 0}, {-10, 0, 10}, {10, 0, 0}));
}
