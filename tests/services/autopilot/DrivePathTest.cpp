/*
 * Checks the geometry of a path made of ground points, where every place is given by its distance
 * along the path in metres. The tests build paths vertex by vertex, then ask for points,
 * directions, side offsets and curvature at a distance, or project a point back to a distance.
 * Right is the positive side for offsets and curvature alike.
 */
#include "services/autopilot/DrivePath.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

/// Straight north 10 m, then a quarter circle of radius 10 m to the right.
DrivePath NorthThenRight() {
    DrivePath path;
    for (int z = 0; z <= 10; ++z)
        path.Add({0.0f, static_cast<float>(z)});
    // Starts at 1 because angle 0 would repeat the vertex at (0, 10). The circle's centre is (10,
    // 10), so the last vertex is (10, 20), heading along x.
    for (int i = 1; i <= 30; ++i) {
        const float angle = 1.5707963f * static_cast<float>(i) / 30.0f;
        path.Add({10.0f - 10.0f * std::cos(angle), 10.0f + 10.0f * std::sin(angle)});
    }
    return path;
}

TEST(DrivePathTest, PointsDirectionsAndTheRightHandSide) {
    const DrivePath path = NorthThenRight();
    // The quarter circle is 10 * 1.5708 = 15.7 m long; its chords are slightly shorter, hence the
    // tolerance.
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
    // 18 m along is 8 m into the curve, where the curvature is 1 / 10 m.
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
    // The way back is 0.1 m from the point and the way out 0.9 m, so the answer is 50 + 1 + 40 =
    // 91 m.
    EXPECT_NEAR(loop.Project({0.9f, 10.0f}), 91.0f, 1e-3f);
    EXPECT_NEAR(loop.Project({0.4f, 10.0f}, 10.0f, 5.0f), 10.0f, 1e-3f);
}

TEST(DrivePathTest, VerticesCloserThanACentimetreAreDropped) {
    DrivePath path;
    path.Add({0.0f, 0.0f});
    path.Add({0.0f, 0.001f});
    // A single kept vertex has no direction, so the path still counts as empty.
    EXPECT_TRUE(path.Empty());
    path.Add({0.0f, 1.0f});
    EXPECT_FALSE(path.Empty());
    EXPECT_EQ(path.Points().size(), 2u);
}

}  // namespace
