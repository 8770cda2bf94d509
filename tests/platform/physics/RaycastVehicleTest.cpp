#include "platform/physics/RaycastVehicle.h"

#include <gtest/gtest.h>

#include "platform/physics/PhysicsTestWorld.h"

namespace {

// A kinematic car (an AI car far from the bus) casts no wheel rays: its
// wheels must still read as hanging at rest, the same in every run, not
// whatever Bullet left in their ray results.
TEST(RaycastVehicle, AKinematicCarsWheelsHangAtRestUntilTheyCast) {
    PhysicsTestWorld world;
    world.Ground();
    GameObject* car = world.Box("Car", {0.0f, 3.0f, 0.0f});
    car->GetComponent<Rigidbody>()->SetKinematic(true);
    auto* wheels = car->AddComponent<RaycastVehicle>();
    const glm::vec3 mounts[] = {
        {-0.8f, 0.0f, 1.2f}, {0.8f, 0.0f, 1.2f}, {-0.8f, 0.0f, -1.2f}, {0.8f, 0.0f, -1.2f}};
    for (const glm::vec3& mount : mounts) {
        RaycastVehicle::WheelSettings settings;
        settings.mountPoint = mount;
        settings.restLength = 0.4f;
        wheels->AddWheel(settings);
    }
    world.Steps(3);
    for (int i = 0; i < wheels->WheelCount(); ++i) {
        const RaycastVehicle::WheelState& state = wheels->GetWheelState(i);
        EXPECT_FALSE(state.grounded) << "wheel " << i;
        EXPECT_EQ(state.suspensionLength, 0.4f) << "wheel " << i;
        EXPECT_EQ(state.suspensionForce, 0.0f) << "wheel " << i;
        EXPECT_EQ(state.skid, 1.0f) << "wheel " << i;
        const glm::vec3 expected = glm::vec3(0.0f, 3.0f, 0.0f) + mounts[i] - glm::vec3(0, 0.4f, 0);
        EXPECT_NEAR(glm::distance(state.centre, expected), 0.0f, 1e-4f) << "wheel " << i;
    }
}

}  // namespace
