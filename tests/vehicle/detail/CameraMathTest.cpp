// The vehicle cameras' arithmetic: the yaw offset held or wrapped, the
// turn of a camera handle, the field of view of the second camera, drags
// and pinches on screens of other densities, and the cab's turn round when
// the gear lever changes direction.
#include "vehicle/detail/CameraMath.h"

#include <gtest/gtest.h>

namespace {

TEST(CameraMathTest, TheYawOffsetIsHeldToItsLimitsOrWrapsOnceRound) {
    struct Case {
        float yaw;
        bool wraps;
        float expected;
    };
    // Limits −90 … 90 degrees.
    const Case cases[] = {
        {45.0f, false, 45.0f},  {120.0f, false, 90.0f},  {-200.0f, false, -90.0f},
        {45.0f, true, 45.0f},   {370.0f, true, 10.0f},   {-30.0f, true, 330.0f},
        {360.0f, true, 360.0f}, {-400.0f, true, -40.0f},  // wrapped once, not twice
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CameraMath::LimitYaw(c.yaw, -90.0f, 90.0f, c.wraps), c.expected)
            << c.yaw << (c.wraps ? " wrapping" : " held");
}

TEST(CameraMathTest, TheHandleTurnsOnlyPastItsStartAndWhenThereIsRoom) {
    // Start at 90°, largest yaw 150°, the handle's largest turn 45°.
    EXPECT_LT(CameraMath::HandleShare(60.0f, 90.0f, 150.0f, 45.0f), 0.0f);
    EXPECT_LT(CameraMath::HandleShare(90.0f, 90.0f, 150.0f, 45.0f), 0.0f);
    EXPECT_FLOAT_EQ(CameraMath::HandleShare(120.0f, 90.0f, 150.0f, 45.0f), 0.5f);
    EXPECT_FLOAT_EQ(CameraMath::HandleShare(150.0f, 90.0f, 150.0f, 45.0f), 1.0f);
    // A largest yaw no wider than the handle's turn leaves it at rest.
    EXPECT_LT(CameraMath::HandleShare(120.0f, 90.0f, 45.0f, 45.0f), 0.0f);
}

TEST(CameraMathTest, OnlyTheSecondCameraWidensAndMoreOnAnUprightScreen) {
    EXPECT_FLOAT_EQ(CameraMath::FieldOfView(0, {1280, 720}), 60.0f);
    EXPECT_FLOAT_EQ(CameraMath::FieldOfView(2, {720, 1280}), 60.0f);
    EXPECT_FLOAT_EQ(CameraMath::FieldOfView(1, {1280, 720}), 65.0f);
    EXPECT_FLOAT_EQ(CameraMath::FieldOfView(1, {720, 1280}), 75.0f);
    // 1000 ÷ 1000 is 1 in whole numbers: not landscape.
    EXPECT_FLOAT_EQ(CameraMath::FieldOfView(1, {1000, 1000}), 75.0f);
}

TEST(CameraMathTest, DragsAndPinchesAreScaledToTheScreensDensity) {
    // 100 px at 163 dpi in a 0.02 s frame: 100 × 100 × 1 × 0.01 × 1 = 100°.
    EXPECT_FLOAT_EQ(CameraMath::DragTurn(100.0f, 100.0f, 1.0f, 0.02f, 163.0f, false), 100.0f);
    // Twice the dots per inch: the same finger movement is twice the pixels.
    EXPECT_FLOAT_EQ(CameraMath::DragTurn(100.0f, 100.0f, 1.0f, 0.02f, 326.0f, false), 50.0f);
    EXPECT_FLOAT_EQ(CameraMath::DragTurn(100.0f, 100.0f, 1.0f, 0.02f, 163.0f, true), -100.0f);
    // A pinch closing by 10 px: 0.02 × (10 × 1 × 6 × 10 × 0.5) = 6 m farther.
    EXPECT_FLOAT_EQ(CameraMath::PinchZoom(10.0f, 163.0f, 6.0f, 10.0f, 0.02f), 6.0f);
}

TEST(CameraMathTest, TheCabTurnsRoundIntoReverseAndBackWithinItsTolerance) {
    struct Case {
        bool reverse;
        float yaw;
        float snapped;
        float by;
    };
    const Case cases[] = {
        {true, 5.0f, 0.0f, 180.0f},        // looking ahead: snaps, then turns round
        {true, -9.0f, 0.0f, 180.0f},       // inside the 10° tolerance either side
        {true, 40.0f, 40.0f, 140.0f},      // looking aside: turns from there
        {true, 330.0f, 330.0f, -150.0f},   // looking left, wrapped
        {false, 185.0f, 180.0f, -180.0f},  // looking back: snaps, turns ahead
        {false, 200.0f, 200.0f, 160.0f},   // past 180: on round to 360
        {false, 90.0f, 90.0f, -90.0f},
        {false, 3.0f, 3.0f, -3.0f},  // already ahead: nothing to see
    };
    for (const Case& c : cases) {
        const CameraMath::DirectionTurn turn =
            CameraMath::TurnForDirection(c.reverse, c.yaw, 10.0f);
        EXPECT_FLOAT_EQ(turn.snapped, c.snapped) << c.yaw << (c.reverse ? " reverse" : " forward");
        EXPECT_FLOAT_EQ(turn.by, c.by) << c.yaw << (c.reverse ? " reverse" : " forward");
    }
    // Where a turn ends: its whole turn, made positive, from the start.
    EXPECT_FLOAT_EQ(CameraMath::TurnEnd(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(CameraMath::TurnEnd(180.0f, -180.0f), 360.0f);
    EXPECT_FLOAT_EQ(CameraMath::TurnEnd(10.0f, 540.0f), 190.0f);
}

TEST(CameraMathTest, AnglesAreBlendedTheShortWayRound) {
    EXPECT_FLOAT_EQ(CameraMath::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(CameraMath::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(CameraMath::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f);
    EXPECT_FLOAT_EQ(CameraMath::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
}

}  // namespace
