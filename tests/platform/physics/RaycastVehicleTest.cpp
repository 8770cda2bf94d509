#include "platform/physics/RaycastVehicle.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestWorld.h"

namespace {

/// The wheel states of a kinematic car (an AI car far from the bus) after a
/// few steps in a world of its own.
std::vector<RaycastVehicle::WheelState> KinematicCarsWheels() {
    PhysicsTestWorld world;
    world.Ground();
    GameObject* car = world.Box("Car", {0.0f, 3.0f, 0.0f});
    car->GetComponent<Rigidbody>()->SetKinematic(true);
    auto* wheels = car->AddComponent<RaycastVehicle>();
    for (const glm::vec3& mount : {glm::vec3(-0.8f, 0.0f, 1.2f), glm::vec3(0.8f, 0.0f, 1.2f),
                                   glm::vec3(-0.8f, 0.0f, -1.2f), glm::vec3(0.8f, 0.0f, -1.2f)}) {
        RaycastVehicle::WheelSettings settings;
        settings.mountPoint = mount;
        settings.restLength = 0.4f;
        wheels->AddWheel(settings);
    }
    world.Steps(3);
    std::vector<RaycastVehicle::WheelState> states;
    for (int i = 0; i < wheels->WheelCount(); ++i)
        states.push_back(wheels->GetWheelState(i));
    return states;
}

// A kinematic car casts no wheel rays: its wheels must read as touching
// nothing and carrying nothing, the same in every world and every run, not
// whatever Bullet left unset in their ray results (they once differed from
// run to run, and so did the wheels' poses and the end-state hash).
TEST(RaycastVehicle, AKinematicCarsWheelsTouchNothingAndReadTheSameEveryTime) {
    const std::vector<RaycastVehicle::WheelState> first = KinematicCarsWheels();
    const std::vector<RaycastVehicle::WheelState> second = KinematicCarsWheels();
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 4u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        const RaycastVehicle::WheelState& a = first[i];
        const RaycastVehicle::WheelState& b = second[i];
        EXPECT_FALSE(a.grounded) << "wheel " << i;
        EXPECT_EQ(a.suspensionForce, 0.0f) << "wheel " << i;
        EXPECT_EQ(a.skid, 1.0f) << "wheel " << i;
        EXPECT_TRUE(a.suspensionLength == 0.0f || a.suspensionLength == 0.4f)
            << "wheel " << i << ": " << a.suspensionLength;
        EXPECT_EQ(a.suspensionLength, b.suspensionLength) << "wheel " << i;
        EXPECT_EQ(a.centre, b.centre) << "wheel " << i;
        EXPECT_EQ(a.rotation, b.rotation) << "wheel " << i;
        EXPECT_EQ(a.contactPoint, b.contactPoint) << "wheel " << i;
    }
}

}  // namespace
