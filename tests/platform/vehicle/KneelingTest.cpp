/*
 * Changes the suspension travel of a bus's wheels and checks how the body follows, on one side
 * while standing and on all wheels while driving. Heights are read from points fixed to the body,
 * so they include both its sinking and its lean. Reference values are taken before the travel
 * changes, once the bus has settled or reached its speed.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/vehicle/VehicleTestTrack.h"
#include "platform/vehicle/Wheel.h"

namespace {

constexpr float kKneelTravel = 0.02f;
constexpr float kTravelStep = 0.01f;

// Picks wheels by object name, so a right wheel's name has to end in "Right".
std::vector<Wheel*> RightWheels(GameObject* bus) {
    std::vector<Wheel*> right;
    for (const auto& wheel : bus->GetComponent<CarDynamics>()->Wheels()) {
        if (wheel->gameObject()->name.ends_with("Right")) right.push_back(wheel.Get());
    }
    return right;
}

/// Height of the body's floor at its left (−1) or right (+1) side, mid-length.
float SideHeight(GameObject* bus, float side) {
    // The point is given in the body's own space, so its world height moves with the roll.
    return bus->transform().TransformPoint({side * 1.2f, 0.35f, 0.0f}).y;
}

/// Moves the travel of `wheels` towards `target` by 1 cm a frame, as the
/// bus's kneeling does, then lets the body settle.
void MoveTravel(VehicleTestTrack& track, const std::vector<Wheel*>& wheels, float target) {
    bool moving = true;
    while (moving) {
        // A pass that changes no wheel ends the loop. A gap of 0.025 closes in steps of 0.01, 0.01
        // and 0.005.
        moving = false;
        for (Wheel* wheel : wheels) {
            const float gap = target - wheel->suspensionTravel;
            // Leaves room for rounding, which could otherwise keep a wheel from ever matching the
            // target.
            if (std::abs(gap) < 1e-4f) continue;
            wheel->suspensionTravel += std::clamp(gap, -kTravelStep, kTravelStep);
            moving = true;
        }
        track.Steps(1);
    }
    track.Steps(100);
}

TEST(Kneeling, LoweringTheTravelLowersThatSideAndRaisingRestoresIt) {
    VehicleTestTrack track;
    GameObject* bus = track.Spawn("citybus12");
    // Held for the whole test, to keep the bus standing.
    VehicleTestTrack::Driver(bus).input.brake = 1.0f;
    track.Steps(50);
    const float left = SideHeight(bus, -1.0f);
    const float right = SideHeight(bus, 1.0f);
    const std::vector<Wheel*> kneeling = RightWheels(bus);
    ASSERT_EQ(kneeling.size(), 2u);
    const float original = kneeling[0]->suspensionTravel;
    EXPECT_FLOAT_EQ(bus->GetComponent<CarDynamics>()->FrontAxleSuspensionTravel(), original);

    MoveTravel(track, kneeling, kKneelTravel);
    const float drop = right - SideHeight(bus, 1.0f);
    RecordProperty("kneel_drop_metres", std::to_string(drop));
    EXPECT_NEAR(drop, original - kKneelTravel, 0.02f) << "the door side goes down";
    EXPECT_LT(std::abs(left - SideHeight(bus, -1.0f)), 0.03f) << "the other side stays";
    EXPECT_GT(bus->transform().Right().y, -0.06f);
    // The right vector's y is the sine of the lean, negative when the right side is lower.
    EXPECT_LT(bus->transform().Right().y, -0.02f) << "the body leans to the right";

    MoveTravel(track, kneeling, original);
    EXPECT_NEAR(SideHeight(bus, 1.0f), right, 0.005f);
    EXPECT_NEAR(SideHeight(bus, -1.0f), left, 0.005f);
    EXPECT_LT(glm::length(bus->GetComponent<Rigidbody>()->Velocity()), 0.01f);
}

TEST(Kneeling, TravelCanChangeWhileDriving) {
    VehicleTestTrack track;
    GameObject* bus = track.Spawn("citybus12");
    track.Cruise(bus, 20.0f, 5.0f);
    const float before = bus->transform().Position().y;
    for (const auto& wheel : bus->GetComponent<CarDynamics>()->Wheels()) {
        // Set in one go here, without the gradual steps used when kneeling.
        wheel->suspensionTravel = 0.06f;
    }
    track.Cruise(bus, 20.0f, 5.0f);
    // Both heights are taken after cruising at the same speed, so the difference comes from the
    // travel.
    EXPECT_NEAR(bus->transform().Position().y, before - 0.06f, 0.01f);
    EXPECT_NEAR(VehicleTestTrack::SpeedKmh(bus), 20.0f, 2.0f);
}

}  // namespace
