/*
 * Checks the geometry of a path made of straight pieces between added points, where a place is
 * given as metres along the path. Two hand-built paths supply the shapes: a simple one whose
 * lengths and curvature can be worked out on paper, and a winding one for a randomised comparison.
 * That comparison holds the quick test of a Stretch against the exact answers of Project and
 * LateralOffset.
 */
#include "services/autopilot/DrivePath.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

namespace {

/// Straight north 10 m, then a quarter circle of radius 10 m to the right.
DrivePath NorthThenRight() {
    DrivePath path;
    for (int z = 0; z <= 10; ++z)
        path.Add({0.0f, static_cast<float>(z)});
    // Starts at 1 because angle 0 would repeat the last point of the straight, (0, 10). The last
    // step reaches a quarter turn and ends at (10, 20).
    for (int i = 1; i <= 30; ++i) {
        const float angle = 1.5707963f * static_cast<float>(i) / 30.0f;
        path.Add({10.0f - 10.0f * std::cos(angle), 10.0f + 10.0f * std::sin(angle)});
    }
    return path;
}

TEST(DrivePathTest, PointsDirectionsAndTheRightHandSide) {
    const DrivePath path = NorthThenRight();
    // The quarter circle measures 10 * pi / 2 = 15.7 m. The 30 chords are slightly shorter than
    // the arc, hence the wide tolerance.
    EXPECT_NEAR(path.Length(), 10.0f + 15.7f, 0.1f);
    EXPECT_NEAR(glm::length(path.PointAt(5.0f) - glm::vec2(0.0f, 5.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(path.TangentAt(5.0f) - glm::vec2(0.0f, 1.0f)), 0.0f, 1e-4f);
    // x is to the right of z.
    EXPECT_EQ(DrivePath::RightOf({0.0f, 1.0f}), glm::vec2(1.0f, 0.0f));
    EXPECT_NEAR(path.LateralOffset({1.5f, 4.0f}, 4.0f), 1.5f, 1e-4f);
    EXPECT_NEAR(path.LateralOffset({-0.5f, 4.0f}, 4.0f), -0.5f, 1e-4f);
    // Clamped to the ends.
    EXPECT_EQ(path.PointAt(-5.0f), glm::vec2(0.0f, 0.0f));
    EXPECT_NEAR(glm::length(path.PointAt(1e6f) - glm::vec2(10.0f, 20.0f)), 0.0f, 1e-3f);
}

TEST(DrivePathTest, CurvatureIsZeroOnStraightsAndPositiveInARightTurn) {
    const DrivePath path = NorthThenRight();
    EXPECT_NEAR(path.CurvatureAt(4.0f), 0.0f, 1e-4f);
    // 18 m along is 8 m into the bend, well away from the straight, and a radius of 10 m gives 1 /
    // 10 = 0.1.
    EXPECT_NEAR(path.CurvatureAt(18.0f), 0.1f, 0.01f) << "radius 10 m";
    DrivePath left;
    left.Add({0.0f, 0.0f});
    left.Add({0.0f, 5.0f});
    left.Add({-5.0f, 10.0f});
    EXPECT_LT(left.CurvatureAt(5.0f), 0.0f);
}

TEST(DrivePathTest, ProjectsOntoTheNearestPlaceWithinTheWindow) {
    const DrivePath path = NorthThenRight();
    EXPECT_NEAR(path.Project({0.7f, 6.0f}), 6.0f, 1e-3f);
    // The window keeps a far place of a path that comes back near.
    DrivePath loop;
    loop.Add({0.0f, 0.0f});
    loop.Add({0.0f, 50.0f});
    loop.Add({1.0f, 50.0f});
    loop.Add({1.0f, 0.0f});
    // The point is 0.9 m from the way out and 0.1 m from the way back, so it belongs to the
    // latter: 50 m up, 1 m across and 40 m down make 91.
    EXPECT_NEAR(loop.Project({0.9f, 10.0f}), 91.0f, 1e-3f);
    EXPECT_NEAR(loop.Project({0.4f, 10.0f}, 10.0f, 5.0f), 10.0f, 1e-3f);
}

/// A drive through a city: straights, bends of every sharpness (a hairpin
/// among them), a kink, and a dead end into which the path runs.
DrivePath CityDrive() {
    DrivePath path;
    glm::vec2 at(0.0f);
    float heading = 0.0f;
    // Each metre adds turnPerMetre radians to the heading, positive to the right. 16 * 0.098 is
    // about 1.57, a right angle; 8 * -0.39 is about -3.12, the hairpin to the left; the single
    // metre of 1.2 is the kink.
    const struct {
        float metres;
        float turnPerMetre;
    } legs[] = {{40, 0.0f}, {16, 0.098f}, {30, 0.0f}, {8, -0.39f}, {25, 0.0f},
                {1, 1.2f},  {20, 0.0f},   {6, 0.52f}, {60, 0.0f}};
    path.Add(at);
    for (const auto& leg : legs) {
        for (int m = 0; m < static_cast<int>(leg.metres); ++m) {
            heading += leg.turnPerMetre;
            at += glm::vec2(std::sin(heading), std::cos(heading));
            path.Add(at);
        }
    }
    return path;
}

TEST(DrivePathTest, AStretchKeepsEveryPointThatProjectsBesideIt) {
    const DrivePath path = CityDrive();
    // The fixed seed gives the same points on every run, so a failure can be repeated.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> spread(-60.0f, 260.0f);
    // Reaches 10 m beyond both ends, so places before the start and past the end are tried too.
    std::uniform_real_distribution<float> along(-10.0f, path.Length() + 10.0f);
    int kept = 0, dropped = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const float nearS = along(random);
        const float window = trial % 3 == 0 ? 5.0f : 45.0f;
        const float lateral = trial % 2 == 0 ? 2.0f : 6.0f;
        const DrivePath::Stretch stretch = path.StretchAround(nearS, window);
        // Points near the path (where the bound matters) and far from it.
        const glm::vec2 point =
            trial % 4 == 0
                ? glm::vec2(spread(random), spread(random))
                : path.PointAt(along(random)) + glm::vec2(spread(random), spread(random)) * 0.05f;
        const float at = path.Project(point, nearS, window);
        const bool beside = std::fabs(path.LateralOffset(point, at)) <= lateral;
        const bool mayLie = stretch.MayLieBeside(point, lateral);
        // The check goes one way: a stretch may keep a point that is not beside the path, but must
        // not drop one that is.
        if (beside) {
            ASSERT_TRUE(mayLie) << "point (" << point.x << ", " << point.y << ") projects to " << at
                                << " within " << lateral << " m, window " << nearS << " ± "
                                << window;
        }
        (mayLie ? kept : dropped) += 1;
    }
    // A MayLieBeside that kept everything would pass the loop, so it must also drop more than it
    // keeps.
    EXPECT_GT(dropped, kept) << "most points are sorted out";
}

TEST(DrivePathTest, VerticesCloserThanACentimetreAreDropped) {
    DrivePath path;
    path.Add({0.0f, 0.0f});
    path.Add({0.0f, 0.001f});
    // The second point is 1 mm from the first and is dropped. A path with a single point counts as
    // empty, since it has no piece to drive along.
    EXPECT_TRUE(path.Empty());
    path.Add({0.0f, 1.0f});
    EXPECT_FALSE(path.Empty());
    EXPECT_EQ(path.Points().size(), 2u);
}

}  // namespace
