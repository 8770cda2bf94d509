/*
 * Steps a bus with two trigger sensors through stop bays frame by frame and checks when the stop
 * is announced, refused or ended. As the sensors enter and leave the active bay, the bus's
 * triggersActive count changes, and the stop and line counters follow from it. The line is built
 * and selected before a test places its bus outside a bay and drives it in.
 */
#include "busline/LineTestSupport.h"
#include "busline/TruckCheckpoint.h"
#include "platform/math/Rotations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/StopRules.h"

namespace {

/// The player's bus with a body and the two stop sensors of the smallest
/// bus, 4.5 m apart, driven through a stop's bay along the traffic (+z) or
/// against it.
class TruckCheckpointTest : public LineTest {
protected:
    void SetUp() override {
        LineTest::SetUp();
        AddStop("Depot", true, {0, 0, -100});
        AddStop("Elm", false, {0, 0, 0});
        AddStop("Oak", false, {0, 0, 100});
        line = &BuildLine({400.0f, 400.0f, 400.0f});
        Select(*line);
    }

    GameObject* MakeBus(float z, bool backwards) {
        GameObject* bus = game.bus->gameObject();
        bus->transform().SetPosition({0.0f, 0.0f, z});
        bus->transform().SetRotation(Rotations::Euler(0.0f, backwards ? 180.0f : 0.0f, 0.0f));
        auto* body = bus->AddComponent<Rigidbody>();
        body->SetKinematic(true);
        body->SetUseGravity(false);
        for (float sensorZ : {2.25f, -2.25f}) {
            GameObject* sensor = GameObject::Create("Sensor", bus->transform());
            sensor->transform().SetLocalPosition({0.0f, 1.0f, sensorZ});
            auto* box = sensor->AddComponent<BoxCollider>();
            box->SetSize(glm::vec3(0.4f, 1.0f, 0.4f));
            box->SetTrigger(true);
            sensor->AddComponent<TruckCheckpoint>();
        }
        return bus;
    }

    /// Moves the bus in small steps to z, a frame per step.
    void DriveTo(GameObject* bus, float z) {
        // The sign of the step also ends the loop: the product stops being positive once z is
        // reached or passed, in either direction. The bus may overshoot by a fraction of a step.
        const float step = z > bus->transform().Position().z ? 0.1f : -0.1f;
        while ((z - bus->transform().Position().z) * step > 0.0f) {
            // World space keeps the direction of travel independent of the bus's heading, which is
            // turned by 180 degrees in the backwards test.
            bus->transform().Translate({0.0f, 0.0f, step}, Space::World);
            engine->Frame(0.02f);
        }
        engine->Frame(0.02f);
    }

    BusLine* line = nullptr;
};

TEST_F(TruckCheckpointTest, BothSensorsInsideAnnounceTheStopOneDoesNot) {
    GameObject* bus = MakeBus(-10.0f, false);
    game.controller->currentBusStop.Reset();
    // At 3 the sensors stand near 5.25 and 0.75 and just the front one is in; at 6 they stand near
    // 8.25 and 3.75, both in.
    DriveTo(bus, 3.0f);
    EXPECT_EQ(game.bus->triggersActive, 1);
    EXPECT_EQ(game.enteredStops, 0);
    EXPECT_EQ(game.controller->currentBusStop.Get(), &StopOf(*line, 0));
    DriveTo(bus, 6.0f);
    EXPECT_EQ(game.bus->triggersActive, 2);
    EXPECT_EQ(game.enteredStops, 1);
}

TEST_F(TruckCheckpointTest, ABayEnteredBackwardsDoesNotCount) {
    GameObject* bus = MakeBus(20.0f, true);
    game.controller->currentBusStop.Reset();
    // The sensors end near 3.75 and 8.25, the places where both count in the forward drive, so the
    // heading alone makes the difference.
    DriveTo(bus, 6.0f);
    EXPECT_EQ(game.bus->triggersActive, 0);
    EXPECT_EQ(game.enteredStops, 0);
    EXPECT_EQ(game.controller->currentBusStop.Get(), nullptr);
    EXPECT_FALSE(TruckCheckpoint::EntersTheRightWay(
        bus->transform().Forward(),
        *StopOf(*line, 0).collider->GetComponentInChildren<Collider>()));
}

TEST_F(TruckCheckpointTest, DrivingOnWhilePassengersWaitEndsTheStopWithNoCoins) {
    GameObject* bus = MakeBus(-10.0f, false);
    DriveTo(bus, 6.0f);
    ASSERT_EQ(game.enteredStops, 1);
    game.bus->_currentPassangersEntering = 3;
    // A stopped clock stays at 150 s through the frames of the drive, which the exact margin of
    // 120 − 150 = −30 needs.
    game.controller->isTimeActive = false;
    game.controller->time = 150.0f;
    DriveTo(bus, 12.0f);
    EXPECT_EQ(game.bus->triggersActive, 0);
    EXPECT_EQ(line->currentBusStop, 0) << "out of the bay, not yet driven on";
    DriveTo(bus, 12.0f + StopRules::kDriveOnMetres + 1.0f);
    EXPECT_EQ(line->currentBusStop, 1);
    EXPECT_EQ(game.bus->_currentPassangersEntering, 0);
    EXPECT_EQ(manager->coins, 0);
    // Due at 120 s (a 400 m leg plus the first stop's minute), left at 150 s.
    EXPECT_FLOAT_EQ(manager->early, 0.0f);
    EXPECT_FLOAT_EQ(manager->late, -30.0f);
}

TEST_F(TruckCheckpointTest, TheTerminalsBayEndsTheLine) {
    // Finishing stops 0 and 1 makes the terminal, index 2 at z = −100, the active bay. It is
    // entered at −94, six metres past the stop as at Elm.
    GameEvents::GetInstance()->BusStopDone(0.0f, 0);
    GameEvents::GetInstance()->BusStopDone(0.0f, 0);
    ASSERT_TRUE(StopOf(*line, 2).collider->activeSelf());
    GameObject* bus = MakeBus(-110.0f, false);
    DriveTo(bus, -94.0f);
    EXPECT_EQ(game.linesCleared, 1);
    EXPECT_EQ(line->currentBusStop, 0);
    EXPECT_FALSE(StopOf(*line, 2).collider->activeSelf());
}

}  // namespace
