/*
 * Checks the steering that leads the bus along a path, in two steps. WheelShare turns the bus's
 * place, heading and speed into the wanted share of full wheel lock, positive to the right.
 * AxisFor then finds the axis value that makes the input controller give that share, and Narrowed
 * plays the controller's part to verify the result.
 */
#include "services/autopilot/PurePursuit.h"

#include <cmath>

#include <gtest/gtest.h>

#include "services/autopilot/DrivePath.h"

namespace {

/// What the bus's input controller makes of a steering axis value at a
/// speed (the narrowing the pure pursuit undoes).
float Narrowed(float axis, float speedMps) {
    const float k = -std::min(std::fabs(speedMps) * 3.6f, 100.0f) / 100.0f;
    // At 10 m/s k is -0.36, so an axis of 0.5 gives 0.5 * 0.64 + 0.1 = 0.42. An axis of up to 0.1
    // passes unchanged, which leaves a gap just above 0.1.
    if (axis > 0.1f) return std::clamp(axis + k * axis + 0.1f, 0.0f, 1.0f);
    if (axis < -0.1f) return std::clamp(axis + k * axis - 0.1f, -1.0f, 0.0f);
    return axis;
}

DrivePath StraightNorth(float x) {
    DrivePath path;
    // Begins at z = -20, so the place 20 m along the path is level with a bus at the origin.
    for (int z = -20; z <= 60; ++z)
        path.Add({x, static_cast<float>(z)});
    return path;
}

TEST(PurePursuitTest, SteersTowardsAPathBesideTheBusAndNotOnIt) {
    const PurePursuit pursuit(PurePursuit::Geometry{});
    const glm::vec2 north{0.0f, 1.0f};
    EXPECT_NEAR(pursuit.WheelShare(StraightNorth(0.0f), {0.0f, 0.0f}, north, 5.0f, 20.0f), 0.0f,
                1e-4f);
    EXPECT_GT(pursuit.WheelShare(StraightNorth(2.0f), {0.0f, 0.0f}, north, 5.0f, 20.0f), 0.0f)
        << "path on the right";
    EXPECT_LT(pursuit.WheelShare(StraightNorth(-2.0f), {0.0f, 0.0f}, north, 5.0f, 20.0f), 0.0f);
    // Keeping right of the path is steering for a path further right.
    EXPECT_NEAR(pursuit.WheelShare(StraightNorth(0.0f), {0.0f, 0.0f}, north, 5.0f, 20.0f, 2.0f),
                pursuit.WheelShare(StraightNorth(2.0f), {0.0f, 0.0f}, north, 5.0f, 20.0f), 1e-4f);
}

TEST(PurePursuitTest, TheAxisUndoesTheControllersNarrowingWithSpeed) {
    PurePursuit pursuit(PurePursuit::Geometry{});
    for (float speed : {0.0f, 5.0f, 12.0f}) {
        // The most the controller gives at this speed (full axis).
        const float most = Narrowed(1.0f, speed);
        for (float share : {-0.9f, -0.5f, -0.05f, 0.0f, 0.08f, 0.3f, 0.7f}) {
            const float axis = pursuit.AxisFor(share, speed);
            // Shares beyond the controller's reach are expected at its limit: at 12 m/s full axis
            // gives 0.568 + 0.1 = 0.668, so 0.7 comes out as 0.668.
            const float given = std::copysign(std::min(std::fabs(share), most), share);
            EXPECT_NEAR(Narrowed(axis, speed), given, 1e-3f) << share << " at " << speed;
        }
    }
}

TEST(PurePursuitTest, SharesTheControllerCannotGiveAreDitheredToTheirAverage) {
    PurePursuit pursuit(PurePursuit::Geometry{});
    const float speed = 10.0f;
    const float wanted = 0.13f;  // between 0.1 and 0.1001 × 0.64 + 0.1
    float sum = 0.0f;
    constexpr int kFrames = 400;
    // No single axis value gives 0.13 here, so equal calls must answer with different axes, whose
    // results average out over the frames.
    for (int i = 0; i < kFrames; ++i)
        sum += Narrowed(pursuit.AxisFor(wanted, speed), speed);
    EXPECT_NEAR(sum / kFrames, wanted, 0.002f);
}

}  // namespace
