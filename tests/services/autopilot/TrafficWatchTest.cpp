#include "services/autopilot/TrafficWatch.h"

#include <gtest/gtest.h>

#include "platform/math/Rotations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/vehicle/CarDynamics.h"
#include "roads/OrvLights.h"
#include "services/autopilot/DrivePath.h"
#include "vehicle/Vehicle.h"

namespace {

/// A bus at the origin of a straight road north, 20 m along its path (its
/// shape the defaults: 6 m to its front, 5 m to its red-light sensor, 1.25 m
/// half width).
class TrafficWatchTest : public testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        SceneManager::CreateScene("Road");
        bus = GameObject::Create("Bus")->AddComponent<Vehicle>();
        for (int z = -20; z <= 150; ++z)
            path.Add({0.0f, static_cast<float>(z)});
    }
    void TearDown() override { Debug::SetConsoleEnabled(true); }

    /// A car of the traffic at (x, z) heading `yaw` degrees (0 north, 90 east).
    GameObject* Car(float x, float z, float yaw) {
        GameObject* car = GameObject::Create("Car");
        car->AddComponent<CarDynamics>();
        car->transform().SetPositionAndRotation({x, 0.0f, z}, Rotations::Euler(0.0f, yaw, 0.0f));
        return car;
    }

    /// A light head whose stop-line box spans the road at z, controlling
    /// the northbound traffic (the box faces south).
    OrvLights* Light(float z) {
        GameObject* head = GameObject::Create("Head");
        OrvLights* lights = head->AddComponent<OrvLights>();
        GameObject* box = GameObject::Create("BusTrigger", head->transform());
        box->transform().SetPositionAndRotation({0.0f, 0.0f, z},
                                                Rotations::Euler(0.0f, 180.0f, 0.0f));
        BoxCollider* trigger = box->AddComponent<BoxCollider>();
        trigger->SetSize({6.0f, 3.0f, 1.0f});
        trigger->SetTrigger(true);
        lights->busTrigger = trigger;
        return lights;
    }

    TrafficWatch::Advice Assess(TrafficWatch& watch, float speedMps = 8.0f) {
        watch.Observe(0.0f);
        watch.Observe(0.02f);
        return watch.Assess(path, 20.0f, speedMps, 0.0f, false);
    }

    Engine engine;
    Vehicle* bus = nullptr;
    DrivePath path;
};

TEST_F(TrafficWatchTest, RedStandsShortOfTheStopLineYellowOnlyWhenThereIsRoomGreenNever) {
    OrvLights* light = Light(60.0f);
    TrafficWatch watch(*bus);
    light->currentColor = OrvLights::RoadLightColor::RED;
    TrafficWatch::Advice advice = Assess(watch);
    ASSERT_GE(advice.standS, 0.0f);
    EXPECT_TRUE(advice.forLight);
    // Box from z = 59.5; the sensor reaches 5 m ahead; 1 m kept.
    EXPECT_NEAR(advice.standS, 20.0f + 59.5f - 5.0f - 1.0f, 0.05f);
    light->currentColor = OrvLights::RoadLightColor::YELLOW;
    EXPECT_GE(Assess(watch, 8.0f).standS, 0.0f) << "33 m to stop from 8 m/s";
    EXPECT_LT(Assess(watch, 20.0f).standS, 0.0f) << "too fast to stop: go on";
    light->currentColor = OrvLights::RoadLightColor::GREEN;
    EXPECT_LT(Assess(watch).standS, 0.0f);
}

TEST_F(TrafficWatchTest, AHeadForTheOtherWayOrAPassedOneIsNoReasonToStand) {
    OrvLights* behind = Light(30.0f);
    behind->currentColor = OrvLights::RoadLightColor::RED;
    TrafficWatch watch(*bus);
    // 20 + 29.5 − 5 − 1 = 43.5 along: the bus at 45 has its sensor in the box.
    watch.Observe(0.0f);
    EXPECT_LT(watch.Assess(path, 45.0f, 2.0f, 0.0f, false).standS, 0.0f);
    behind->busTrigger->transform().SetRotation(Rotations::Euler(0.0f, 0.0f, 0.0f));
    EXPECT_LT(Assess(watch).standS, 0.0f) << "the head controls the southbound lanes";
}

TEST_F(TrafficWatchTest, ACarAheadIsFollowedAtAGapOneComingTheOtherWayIsPassedOnTheRight) {
    Car(0.0f, 60.0f, 0.0f);
    TrafficWatch ahead(*bus);
    TrafficWatch::Advice advice = Assess(ahead);
    ASSERT_GE(advice.standS, 20.0f);
    EXPECT_LT(advice.standS, 20.0f + 60.0f - 6.0f - TrafficWatch::kCarGapMetres);
    EXPECT_NE(advice.why.find("ahead"), std::string::npos);

    SceneManager::UnloadEverything();
    SceneManager::CreateScene("Road");
    bus = GameObject::Create("Bus")->AddComponent<Vehicle>();
    Car(-2.0f, 40.0f, 180.0f);  // oncoming, close beside the bus's lane
    Car(-4.0f, 90.0f, 180.0f);  // oncoming in its own lane, well clear
    TrafficWatch oncoming(*bus);
    advice = Assess(oncoming);
    EXPECT_GT(advice.keepRightMetres, 0.0f);
    EXPECT_LT(advice.keepRightMetres, TrafficWatch::kMostKeepRightMetres);
    // Until the bus has moved over it goes at a walking pace, ready to wait
    // short of the car; moved over, it passes.
    EXPECT_TRUE(advice.edging);
    EXPECT_GT(advice.standS, 20.0f);
    EXPECT_LT(advice.standS, 60.0f);
    const TrafficWatch::Advice over =
        oncoming.Assess(path, 20.0f, 8.0f, advice.keepRightMetres, false);
    EXPECT_LT(over.standS, 0.0f);
    EXPECT_FALSE(over.edging);
}

TEST_F(TrafficWatchTest, ACarAcrossTheWayIsWaitedFor) {
    Car(0.0f, 50.0f, 90.0f);
    TrafficWatch watch(*bus);
    const TrafficWatch::Advice advice = Assess(watch);
    ASSERT_GE(advice.standS, 20.0f);
    EXPECT_LT(advice.standS, 20.0f + 50.0f - 6.0f);
    EXPECT_NE(advice.why.find("across"), std::string::npos);
}

TEST_F(TrafficWatchTest, PullingOutWaitsForACarComingUpBehindButNotForOneThatWaits) {
    GameObject* car = Car(-3.0f, -25.0f, 0.0f);
    TrafficWatch watch(*bus);
    float now = 0.0f;
    for (int i = 0; i < 50; ++i, now += 0.02f) {
        car->transform().SetPosition({-3.0f, 0.0f, -25.0f + 0.1f * static_cast<float>(i)});
        watch.Observe(now);
    }
    EXPECT_FALSE(watch.ClearToPullOut({0.0f, 0.0f}, {0.0f, 1.0f})) << "14 m behind at 5 m/s";
    for (int i = 0; i < 100; ++i, now += 0.02f)
        watch.Observe(now);
    EXPECT_TRUE(watch.ClearToPullOut({0.0f, 0.0f}, {0.0f, 1.0f}))
        << "it stands: it lets the bus out";
}

}  // namespace
