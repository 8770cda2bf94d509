/*
 * Checks how fast the bus should drive at a place on its path and which pedal brings it there. The
 * target speed is held down by the cruising speed, a given limit, the curves ahead and the
 * distance to a stand. PedalsFor then compares the wanted speed with the actual one.
 */
#include "services/autopilot/SpeedPlanner.h"

#include <cmath>

#include <gtest/gtest.h>

#include "services/autopilot/DrivePath.h"

namespace {

DrivePath Straight(float metres) {
    DrivePath path;
    for (int z = 0; z <= static_cast<int>(metres); ++z)
        path.Add({0.0f, static_cast<float>(z)});
    return path;
}

TEST(SpeedPlannerTest, CruisesOnTheOpenRoadAndBrakesInTimeForAStand) {
    const DrivePath path = Straight(300.0f);
    // The -1 stands for no stop on the path, and the limit of 100 is too high to matter; the next
    // line lowers it to 4.
    EXPECT_FLOAT_EQ(SpeedPlanner::TargetSpeed(path, 0.0f, -1.0f, 100.0f), SpeedPlanner::kCruiseMps);
    EXPECT_FLOAT_EQ(SpeedPlanner::TargetSpeed(path, 0.0f, -1.0f, 4.0f), 4.0f);
    // Far enough from the stand to still brake from cruising speed.
    const float braking =
        SpeedPlanner::kCruiseMps * SpeedPlanner::kCruiseMps / (2.0f * SpeedPlanner::kPlanDecelMps2);
    EXPECT_FLOAT_EQ(SpeedPlanner::TargetSpeed(path, 0.0f, braking + 1.0f, 100.0f),
                    SpeedPlanner::kCruiseMps);
    // Braking from speed v takes v * v / (2 * a) metres, so at half that distance the bus must
    // already be slower.
    EXPECT_LT(SpeedPlanner::TargetSpeed(path, 0.0f, braking * 0.5f, 100.0f),
              SpeedPlanner::kCruiseMps);
}

TEST(SpeedPlannerTest, TheLastMetresAreCreptAndTheStandHalts) {
    EXPECT_FLOAT_EQ(SpeedPlanner::SpeedToStandIn(3.0f), SpeedPlanner::kCreepMps);
    EXPECT_GT(SpeedPlanner::SpeedToStandIn(0.5f), 0.0f);
    EXPECT_LT(SpeedPlanner::SpeedToStandIn(0.5f), SpeedPlanner::kCreepMps);
    // The halt comes slightly before the stand, and a stand already passed, with a negative
    // distance, also gives 0.
    EXPECT_EQ(SpeedPlanner::SpeedToStandIn(0.2f), 0.0f);
    EXPECT_EQ(SpeedPlanner::SpeedToStandIn(-4.0f), 0.0f);
}

TEST(SpeedPlannerTest, CurvesAheadSlowTheBus) {
    DrivePath path = Straight(50.0f);
    for (int i = 1; i <= 30; ++i) {
        const float angle = 1.5707963f * static_cast<float>(i) / 30.0f;
        // A right turn of radius 8 m that begins 50 m along, so place 55 lies inside it.
        path.Add({8.0f - 8.0f * std::cos(angle), 50.0f + 8.0f * std::sin(angle)});
    }
    const float inTheCurve = SpeedPlanner::TargetSpeed(path, 55.0f, -1.0f, 100.0f);
    // The speed at which lateral acceleration v * v / r reaches its limit.
    EXPECT_NEAR(inTheCurve, std::sqrt(SpeedPlanner::kLateralAccelMps2 * 8.0f), 0.3f);
    // From 10 m the curve is still 40 m off, so the bus may go faster and brake later.
    EXPECT_GT(SpeedPlanner::TargetSpeed(path, 10.0f, -1.0f, 100.0f), inTheCurve);
}

TEST(SpeedPlannerTest, PedalsOnlyOutsideTheBandAroundTheWantedSpeed) {
    using P = SpeedPlanner::Pedals;
    // Compares both pedals at once, so a wrongly pressed second pedal fails too.
    auto is = [](P p, bool throttle, bool brake) {
        return p.throttle == throttle && p.brake == brake;
    };
    // The wanted speed comes first, then the actual one: 2 m/s too slow presses the throttle, 1
    // m/s too fast the brake.
    EXPECT_TRUE(is(SpeedPlanner::PedalsFor(5.0f, 3.0f), true, false));
    EXPECT_TRUE(is(SpeedPlanner::PedalsFor(5.0f, 5.0f), false, false));
    EXPECT_TRUE(is(SpeedPlanner::PedalsFor(5.0f, 6.0f), false, true));
    EXPECT_TRUE(is(SpeedPlanner::PedalsFor(0.0f, 0.0f), false, true)) << "held at a stand";
}

}  // namespace
