#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AiCarController.h"
#include "platform/vehicle/Wheel.h"
#include "roads/CityBakePipeline.h"
#include "roads/RoadSceneBuilder.h"
#include "roads/TrafficTestSupport.h"
#include "vehicle/Vehicle.h"

namespace {

using Color = OrvNode::RoadLightColor;
using NodeType = OrvNode::NodeType;

float Heading(const Transform& t) {
    return std::atan2(t.Forward().x, t.Forward().z) * 57.29578f;
}

}  // namespace

/// A straight road north: an IN point at z = -40 whose node leads to an OUT
/// point at -20, a street to the IN point at 100, through a second node to
/// an OUT point at 120 and on to a dead end at 300.
class DriverTest : public TrafficTest {
protected:
    DriverTest() {
        NetworkBuilder network;
        in0 = network.Point({0, 0, -40}, NodeType::IN);
        out0 = network.Point({0, 0, -20}, NodeType::OUT);
        in1 = network.Point({0, 0, 100}, NodeType::IN);
        out1 = network.Point({0, 0, 120}, NodeType::OUT);
        in2 = network.Point({0, 0, 300}, NodeType::IN);
        network.Route(in0, out0);
        network.Route(out0, in1, true, OrvRoadManager::NavigationType::STREIGHT);
        network.Route(in1, out1);
        network.Route(out1, in2, true, OrvRoadManager::NavigationType::STREIGHT);
        network.At(in1).hasLights = true;
        roads = &ManagerWith(network.Build());
    }

    void SetLight(Color color) { roads->SetLightColor(in1, color, color); }
    /// Runs until `done` or `limitSeconds`; the seconds taken.
    template <class Done>
    float RunUntil(Done done, float limitSeconds = 60.0f) {
        float t = 0.0f;
        while (!done() && t < limitSeconds) {
            Steps(1);
            t += kStep;
        }
        return t;
    }

    OrvRoadManager* roads = nullptr;
    int in0 = -1, out0 = -1, in1 = -1, out1 = -1, in2 = -1;
};

TEST_F(DriverTest, ActivationJoinsTheNearestPointAheadOrLeavesTheCarOff) {
    VehicleAIControlHigh& car = DrivingCar({0, 0, -60});
    EXPECT_TRUE(car.mIsActive);
    EXPECT_TRUE(car.gameObject()->activeSelf());
    EXPECT_EQ(car.point, in0);
    EXPECT_EQ(car.lastPoint, -1);
    EXPECT_FALSE(car.rigidbody->IsKinematic());
    ASSERT_EQ(Scheduler().mVehicleAis.size(), 1u);

    // Facing east, no IN point lies within 20 degrees of its heading.
    VehicleAIControlHigh& lost = DrivingCar({0, 0, -60}, {1, 0, 0});
    EXPECT_FALSE(lost.mIsActive);
    EXPECT_EQ(lost.point, -1);
    EXPECT_EQ(Scheduler().mVehicleAis.size(), 1u);

    car.SetActive(false);
    EXPECT_FALSE(car.gameObject()->activeSelf());
    EXPECT_EQ(car.point, -1);
    EXPECT_TRUE(car.rigidbody->IsKinematic());
    EXPECT_TRUE(Scheduler().mVehicleAis.empty());
}

TEST_F(DriverTest, ACarWithoutAControllerIgnoresActivation) {
    GameObject* object = GameObject::Create("Bare");
    auto* driver = object->AddComponent<VehicleAIControlHigh>();
    driver->SetActive(true);
    EXPECT_FALSE(driver->mIsActive);
}

TEST_F(DriverTest, TheCarFollowsTheRouteAndGoesBackToThePoolAtADeadEnd) {
    OrvAIPoolManager& cars = Pool(1);
    GameObject* object = cars.GetItem();
    object->transform().SetPosition({0, 0, -60});
    VehicleAIControlHigh& car = *object->GetComponent<VehicleAIControlHigh>();
    Scheduler();
    car.SetActive(true);
    const float seconds = RunUntil([&] { return !car.mIsActive; });
    EXPECT_LT(seconds, 45.0f);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(cars.Count(), 1);
    EXPECT_TRUE(Scheduler().mVehicleAis.empty());
}

TEST_F(DriverTest, AForwardRayHitStopsTheCarUntilTheWayIsClear) {
    GameObject* parked = ParkedCar({0, 0, 60});
    VehicleAIControlHigh& car = DrivingCar({0, 0, 0});
    Seconds(20.0f);
    const float stoppedAt = car.transform().Position().z;
    Seconds(2.0f);
    // As the rays shorten with the speed the car closes up a little.
    EXPECT_LT(car.transform().Position().z - stoppedAt, 0.5f);
    const float gap = 60.0f - car.transform().Position().z;
    EXPECT_GT(gap, 4.5f);
    EXPECT_LT(gap, 14.0f);
    parked->SetActive(false);
    Seconds(4.0f);
    EXPECT_GT(car.transform().Position().z, 65.0f);
}

TEST_F(DriverTest, ARayHitStopsTheCarEvenWhenItsLightIsGreen) {
    SetLight(Color::GREEN);
    ParkedCar({0, 0, 102});
    VehicleAIControlHigh& car = DrivingCar({0, 0, 40});
    Seconds(12.0f);
    EXPECT_EQ(car.mCurrentSpeed, 0.0f);
    EXPECT_LT(car.transform().Position().z, 98.0f);
}

TEST_F(DriverTest, ARedPointStopsTheCarWithinTenMetresUntilItTurnsGreen) {
    SetLight(Color::RED);
    VehicleAIControlHigh& car = DrivingCar({0, 0, -60});
    Seconds(25.0f);
    const float z = car.transform().Position().z;
    EXPECT_EQ(car.mCurrentSpeed, 0.0f);
    EXPECT_GT(z, 90.0f);
    EXPECT_LE(z, 100.0f);
    EXPECT_TRUE(car.isLightRed);
    Seconds(10.0f);
    EXPECT_EQ(car.transform().Position().z, z);
    SetLight(Color::GREEN);
    Seconds(4.0f);
    EXPECT_GT(car.transform().Position().z, 120.0f);
}

TEST_F(DriverTest, ACarFartherThanTenMetresWhenTheLightTurnsYellowStopsOnlyWithinTen) {
    SetLight(Color::GREEN);
    VehicleAIControlHigh& car = DrivingCar({0, 0, -60});
    RunUntil([&] { return car.transform().Position().z > 60.0f; });
    SetLight(Color::YELLOW);
    float slowestBeyond = 1e9f;
    RunUntil([&] {
        const float z = car.transform().Position().z;
        if (z < 88.0f) slowestBeyond = std::min(slowestBeyond, car.mCurrentSpeed);
        return car.mCurrentSpeed == 0.0f;
    });
    EXPECT_GT(slowestBeyond, 0.9f * car.TopSpeed());
    EXPECT_GT(car.transform().Position().z, 90.0f);
    EXPECT_LE(car.transform().Position().z, 100.0f);
}

TEST_F(DriverTest, ACarThatReachesARedPointHoldsAtTheEndOfItsCurve) {
    SetLight(Color::GREEN);
    VehicleAIControlHigh& car = DrivingCar({0, 0, -60});
    RunUntil([&] { return car.transform().Position().z > 98.5f; });
    ASSERT_EQ(car.point, in1);
    SetLight(Color::RED);
    Seconds(8.0f);
    EXPECT_EQ(car.point, in1);
    EXPECT_NEAR(car.transform().Position().z, 100.0f, 1e-3f);
    SetLight(Color::GREEN);
    Seconds(3.0f);
    EXPECT_EQ(car.lastPoint, out1);
}

TEST_F(DriverTest, NearTheBusTheCarIsAPhysicsVehicleAndAwayFromItKinematic) {
    GameObject* bus = GameObject::Create("Bus");
    bus->AddComponent<Vehicle>();
    bus->transform().SetPosition({6, 0, -55});
    VehicleAIControlHigh& car = DrivingCar({0, 0, -60});
    Steps(1);
    EXPECT_TRUE(car.inPlayerRange);
    EXPECT_FALSE(car.rigidbody->IsKinematic());
    for (Wheel* wheel : car.m_Car->WheelColliders())
        EXPECT_TRUE(wheel->IsEnabled());
    bus->transform().SetPosition({60, 0, -55});
    Steps(1);
    EXPECT_FALSE(car.inPlayerRange);
    EXPECT_TRUE(car.rigidbody->IsKinematic());
    for (Wheel* wheel : car.m_Car->WheelColliders())
        EXPECT_FALSE(wheel->IsEnabled());
}

TEST_F(DriverTest, AKinematicCarTurnsNoFasterThanItsTurningRadiusAllows) {
    VehicleAIControlHigh& car = DrivingCar({0, 0, -60});
    car.inPlayerRange = false;
    car.speed = 1.0f;
    car.mCurrentSpeed = car.TopSpeed();
    car.pos = glm::vec3(20, 0, -60);
    for (const float steer : {0.0f, 1.0f}) {
        car.transform().SetPositionAndRotation({0, 0, -60}, glm::quat(1, 0, 0, 0));
        car.steer = steer;
        car.SteerTransforms();
        const float radius =
            car.mMaxTurnRadius - (car.mMaxTurnRadius - car.mMinTurnRadius) * std::abs(steer);
        const float expected = car.TopSpeed() / radius * 57.29578f * kStep;
        EXPECT_NEAR(Heading(car.transform()), expected, 1e-3f) << "steer " << steer;
        EXPECT_NEAR(car.transform().Position().x, car.TopSpeed() * kStep, 1e-4f);
    }
}

TEST_F(DriverTest, AResetPutsTheCarBackAtItsStartUnlessAVehicleStandsThere) {
    VehicleAIControlHigh& car = DrivingCar({0, 0, -60});
    car.startingPosition = glm::vec3(0, 0, 30);
    car.startingRotation = glm::quat(1, 0, 0, 0);
    car.firstPoint = in1;
    Seconds(1.0f);
    car.ResetPosition();
    EXPECT_TRUE(car.mIsActive);
    EXPECT_EQ(car.transform().Position(), glm::vec3(0, 0, 30));
    EXPECT_EQ(car.point, in1);

    GameObject* blocker = ParkedCar({0, 0, 31});
    Steps(1);
    car.ResetPosition();
    EXPECT_FALSE(car.mIsActive);
    EXPECT_FALSE(car.gameObject()->activeSelf());
    (void)blocker;
}

class SideRayTest : public TrafficTest {};

TEST_F(SideRayTest, ASideRayOnACarAlongsideCancelsTheSteering) {
    NetworkBuilder network;
    network.Point({30, 0, 100}, NodeType::IN);
    ManagerWith(network.Build());
    ParkedCar({2.6f, 0, 0.5f});
    VehicleAIControlHigh& car = DrivingCar({0, 0, 0});
    ASSERT_TRUE(car.mIsActive);
    car.AiControl();
    car.AdjustSteeringValues(kStep);
    EXPECT_EQ(car.rayHitObject.Get(), nullptr);
    EXPECT_TRUE(car.rHit);
    EXPECT_FALSE(car.lHit);
    EXPECT_EQ(car.steer, 0.0f);
    EXPECT_GT(car.targetAngle, 0.05f);
}

// --- the scheduler --------------------------------------------------------------------

TEST_F(DriverTest, WithTwelveCarsEachDecidesEveryThirdStepWithTheCycleTime) {
    std::vector<VehicleAIControlHigh*> cars;
    for (int i = 0; i < 12; ++i)
        cars.push_back(&DrivingCar({0, 0, 20.0f * i - 230.0f}));
    // Skip the partial first cycle (the manager began before the cars).
    while (Scheduler().index != 0)
        Steps(1);
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (int step = 0; step < 3; ++step) {
            for (VehicleAIControlHigh* car : cars) {
                car->raycastSpeed = 0.0f;
                car->mCurrentSpeed = car->TopSpeed();
            }
            Steps(1);
            for (int i = 0; i < 12; ++i) {
                const bool decided = i / 5 == step;
                const float expected = decided ? 0.2f * kStep * static_cast<float>(step + 1) : 0.0f;
                EXPECT_NEAR(cars[static_cast<std::size_t>(i)]->raycastSpeed, expected, 1e-6f)
                    << "cycle " << cycle << " step " << step << " car " << i;
            }
        }
        EXPECT_EQ(Scheduler().index, 0);
        EXPECT_EQ(Scheduler().deltaTime, 0.0f);
    }
}

TEST_F(DriverTest, ACarThatLogsOutMidCycleDoesNotMakeTheNextOneWait) {
    std::vector<VehicleAIControlHigh*> cars;
    for (int i = 0; i < 7; ++i)
        cars.push_back(&DrivingCar({0, 0, 20.0f * i - 230.0f}));
    while (Scheduler().index != 0)
        Steps(1);
    Steps(1);
    EXPECT_EQ(Scheduler().index, 5);
    cars[1]->SetActive(false);
    EXPECT_EQ(Scheduler().index, 4);
    for (VehicleAIControlHigh* car : cars) {
        car->raycastSpeed = 0.0f;
        car->mCurrentSpeed = car->TopSpeed();
    }
    Steps(1);
    EXPECT_GT(cars[5]->raycastSpeed, 0.0f);
    EXPECT_GT(cars[6]->raycastSpeed, 0.0f);
    EXPECT_EQ(Scheduler().index, 0);
}

// --- crossings ---------------------------------------------------------------------------

/// One crossroad of four streets at the origin, without lights.
class CrossingDriverTest : public TrafficTest {
protected:
    CrossingDriverTest() {
        const CityFile::City city = ParseCity(R"({
            "name": "cross",
            "roadManager": { "lineSpacing": 4.5, "turnBezierStrength": 1.55 },
            "nodes": [
              { "name": "C", "position": [0, 0, 0], "crossRange": 16,
                "canTurnOverCrossroad": true,
                "connectedNodes": ["W", "E", "S", "N"] },
              { "name": "W", "position": [-100, 0, 0], "connectedNodes": ["C"] },
              { "name": "E", "position": [100, 0, 0], "connectedNodes": ["C"] },
              { "name": "S", "position": [0, 0, -100], "connectedNodes": ["C"] },
              { "name": "N", "position": [0, 0, 100], "connectedNodes": ["C"] }
            ] })");
        roads = &RoadSceneBuilder::CreateRoadManager(*scene, city);
        CityBakePipeline::BakeUntilStable(*roads);
        roads->InitializeCrossings();
    }

    int PointAt(const glm::vec3& at) const {
        const int point = roads->FindPoint(at);
        EXPECT_GE(point, 0);
        return point;
    }
    /// A car on the route from IN point `from` to OUT point `to`, at sample `sample`.
    VehicleAIControlHigh& CarOnRoute(int from, int to, int sample, float speedMps) {
        const OrvRoadManager::NavigationRoute* route = nullptr;
        for (const auto& r : roads->Next(from)) {
            if (r.toPoint == to) route = &r;
        }
        EXPECT_NE(route, nullptr);
        const auto samples = roads->Samples(*route);
        const glm::vec3 at = samples[static_cast<std::size_t>(sample)];
        const glm::vec3 ahead = samples[static_cast<std::size_t>(sample + 1)] - at;
        VehicleAIControlHigh& car = DrivingCar(at, ahead);
        car.lastPoint = from;
        car.point = to;
        car.currentIndex = sample + 1;
        car.mCurrentSpeed = speedMps;
        return car;
    }

    OrvRoadManager* roads = nullptr;
};

TEST_F(CrossingDriverTest, CarsGoingStraightFromOppositeSidesDoNotWaitForEachOther) {
    const int southIn = PointAt({1.8f, 0, -16}), northOut = PointAt({1.8f, 0, 16});
    const int northIn = PointAt({-1.8f, 0, 16}), southOut = PointAt({-1.8f, 0, -16});
    VehicleAIControlHigh& up = CarOnRoute(southIn, northOut, 1, 8.0f);
    VehicleAIControlHigh& down = CarOnRoute(northIn, southOut, 1, 8.0f);
    bool waited = false;
    for (int i = 0; i < 120; ++i) {
        Steps(1);
        waited = waited || up.isWaiting || down.isWaiting;
    }
    EXPECT_FALSE(waited);
    EXPECT_GT(up.transform().Position().z, 0.0f);
    EXPECT_LT(down.transform().Position().z, 0.0f);
}

TEST_F(CrossingDriverTest, ACarTurningLeftWaitsForTheBusInTheMiddle) {
    const int southIn = PointAt({1.8f, 0, -16}), westOut = PointAt({-16, 0, 1.8f});
    GameObject* bus = GameObject::Create("Bus");
    bus->AddComponent<Vehicle>();
    bus->AddComponent<Rigidbody>()->SetKinematic(true);
    bus->transform().SetPosition({-1, 0, 2});
    VehicleAIControlHigh& left = CarOnRoute(southIn, westOut, 1, 4.0f);
    Steps(2);
    EXPECT_TRUE(left.isWaiting);
    EXPECT_EQ(left.vehToWait.Get(), bus);
    bus->transform().SetPosition({-60, 0, 2});
    Steps(2);
    EXPECT_FALSE(left.isWaiting);
}

TEST_F(CrossingDriverTest, ACarTurningLeftWaitsForAnOncomingCarGoingStraight) {
    const int southIn = PointAt({1.8f, 0, -16}), westOut = PointAt({-16, 0, 1.8f});
    const int northIn = PointAt({-1.8f, 0, 16}), southOut = PointAt({-1.8f, 0, -16});
    VehicleAIControlHigh& oncoming = CarOnRoute(northIn, southOut, 12, 8.0f);
    VehicleAIControlHigh& left = CarOnRoute(southIn, westOut, 1, 4.0f);
    Steps(2);
    EXPECT_TRUE(left.isWaiting);
    EXPECT_EQ(left.vehToWait.Get(), oncoming.gameObject());
    EXPECT_LT(left.targetSteer, -0.5f);
    // Once the oncoming car has passed the centre circle the turn goes on.
    Seconds(4.0f);
    EXPECT_FALSE(left.isWaiting);
    EXPECT_LT(left.transform().Position().x, -2.0f);
}
