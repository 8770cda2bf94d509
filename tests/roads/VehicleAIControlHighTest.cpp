#include <cmath>

#include "roads/TrafficTestSupport.h"

namespace {

float Gap(const GameObject* front, const VehicleAIControlHigh& back) {
    return front->transform().Position().z - back.transform().Position().z;
}

}  // namespace

class DriverTest : public TrafficTest {};

TEST_F(DriverTest, AForwardRayHitStopsTheCarUntilTheWayIsClear) {
    NetworkBuilder network;
    const StraightRoad road = AddStraightRoad(network, glm::vec3(0.0f), 300.0f);
    (void)road;
    ManagerWith(network.Build());
    GameObject* parked = ParkedCar(glm::vec3(0.0f, 0.0f, 80.0f));
    VehicleAIControlHigh& car = DrivingCar(glm::vec3(0.0f, 0.0f, 20.0f));
    ASSERT_TRUE(car.mIsActive);
    Seconds(15.0f);
    EXPECT_NEAR(car.mCurrentSpeed, 0.0f, 1e-3f);
    const float gap = Gap(parked, car);
    EXPECT_GT(gap, 4.0f);
    EXPECT_LT(gap, 8.0f);
    parked->SetActive(false);
    Seconds(3.0f);
    EXPECT_GT(car.transform().Position().z, 85.0f);
}
