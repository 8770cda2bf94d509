#include "services/autopilot/SteeringLaw.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "services/autopilot/DrivePath.h"

namespace {

/// What the bus's input controller makes of a steering axis value at a
/// speed (the narrowing the steering law undoes).
float Narrowed(float axis, float speedMps) {
    const float k = -std::min(std::fabs(speedMps) * 3.6f, 100.0f) / 100.0f;
    if (axis > 0.1f) return std::clamp(axis + k * axis + 0.1f, 0.0f, 1.0f);
    if (axis < -0.1f) return std::clamp(axis + k * axis - 0.1f, -1.0f, 0.0f);
    return axis;
}

DrivePath StraightNorth(float x) {
    DrivePath path;
    for (int z = -20; z <= 60; ++z)
        path.Add({x, static_cast<float>(z)});
    return path;
}

TEST(SteeringLawTest, SteersTowardsAPathBesideTheBusAndNotOnIt) {
    const SteeringLaw law(SteeringLaw::Geometry{});
    const glm::vec2 north{0.0f, 1.0f};
    EXPECT_NEAR(law.WheelShare(StraightNorth(0.0f), {0.0f, 0.0f}, north, 5.0f, 20.0f), 0.0f, 1e-4f);
    EXPECT_GT(law.WheelShare(StraightNorth(2.0f), {0.0f, 0.0f}, north, 5.0f, 20.0f), 0.0f)
        << "path on the right";
    EXPECT_LT(law.WheelShare(StraightNorth(-2.0f), {0.0f, 0.0f}, north, 5.0f, 20.0f), 0.0f);
    // Keeping right of the path is steering for a path further right.
    EXPECT_NEAR(law.WheelShare(StraightNorth(0.0f), {0.0f, 0.0f}, north, 5.0f, 20.0f, 2.0f),
                law.WheelShare(StraightNorth(2.0f), {0.0f, 0.0f}, north, 5.0f, 20.0f), 1e-4f);
}

TEST(SteeringLawTest, TheAxisUndoesTheControllersNarrowingWithSpeed) {
    SteeringLaw law(SteeringLaw::Geometry{});
    for (float speed : {0.0f, 5.0f, 12.0f}) {
        // The most the controller gives at this speed (full axis).
        const float most = Narrowed(1.0f, speed);
        for (float share : {-0.9f, -0.5f, -0.05f, 0.0f, 0.08f, 0.3f, 0.7f}) {
            const float axis = law.AxisFor(share, speed);
            const float given = std::copysign(std::min(std::fabs(share), most), share);
            EXPECT_NEAR(Narrowed(axis, speed), given, 1e-3f) << share << " at " << speed;
        }
    }
}

TEST(SteeringLawTest, SharesTheControllerCannotGiveAreDitheredToTheirAverage) {
    SteeringLaw law(SteeringLaw::Geometry{});
    const float speed = 10.0f;
    const float wanted = 0.13f;  // between 0.1 and 0.1001 × 0.64 + 0.1
    float sum = 0.0f;
    constexpr int kFrames = 400;
    for (int i = 0; i < kFrames; ++i)
        sum += Narrowed(law.AxisFor(wanted, speed), speed);
    EXPECT_NEAR(sum / kFrames, wanted, 0.002f);
}

/// North for 30 m, a quarter circle of `radius` to the right, then east.
DrivePath CornerToTheEast(float radius) {
    DrivePath path;
    for (int z = -30; z <= 0; ++z)
        path.Add({0.0f, static_cast<float>(z)});
    for (int i = 1; i <= 40; ++i) {
        const float a = 1.5707963f * static_cast<float>(i) / 40.0f;
        path.Add({radius - radius * std::cos(a), radius * std::sin(a)});
    }
    for (int x = 1; x <= 40; ++x)
        path.Add({radius + static_cast<float>(x), radius});
    return path;
}

TEST(SteeringLawTest, TheRearAxleKeepsToTheLaneThroughACornerInsteadOfCuttingIt) {
    // A long bus driven through a street corner at walking pace: its rear
    // axle (what cuts the kerb) stays on the path, whatever the wheelbase.
    for (float wheelbase : {5.9f, 8.5f}) {
        SteeringLaw::Geometry geometry;
        geometry.rearAxleMetres = -3.0f;
        geometry.wheelbaseMetres = wheelbase;
        geometry.maxSteerDegrees = 45.0f;
        SteeringLaw law(geometry);
        const DrivePath path = CornerToTheEast(14.0f);
        glm::vec2 rear{0.0f, -25.0f};
        glm::vec2 heading{0.0f, 1.0f};
        const float speed = 4.0f, dt = 0.02f;
        float worst = 0.0f, s = 0.0f;
        for (int frame = 0; frame < 2000 && s < path.Length() - 15.0f; ++frame) {
            const glm::vec2 origin = rear - heading * geometry.rearAxleMetres;
            s = path.Project(origin, s, 5.0f);
            const float share = law.WheelShare(path, origin, heading, speed, s);
            const float steer = glm::radians(share * geometry.maxSteerDegrees);
            // Turning about the rear axle; a right turn turns the heading clockwise.
            const float yaw = speed * std::tan(steer) / wheelbase * dt;
            heading =
                glm::normalize(glm::vec2(heading.x * std::cos(yaw) + heading.y * std::sin(yaw),
                                         -heading.x * std::sin(yaw) + heading.y * std::cos(yaw)));
            rear += heading * speed * dt;
            const float rearS = path.Project(rear, s + geometry.rearAxleMetres, 8.0f);
            worst = std::max(worst, std::fabs(path.LateralOffset(rear, rearS)));
        }
        EXPECT_GT(s, path.Length() - 16.0f) << "round the corner";
        EXPECT_LT(worst, 0.75f) << "wheelbase " << wheelbase;
    }
}

}  // namespace
