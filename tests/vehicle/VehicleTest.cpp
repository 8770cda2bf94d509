#include "vehicle/Vehicle.h"

#include "busline/BusStop.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/FuelTank.h"
#include "platform/vehicle/SoundController.h"
#include "platform/vehicle/Wheel.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/BusTestSupport.h"
#include "vehicle/MobileCarController.h"

namespace {

using BusAction = UIButtonFunction::BusAction;

/// The low-floor bus (kneels, has a platform) selected for a line, standing
/// on the road.
class VehicleTest : public BusGameTest {
protected:
    void SetUp() override {
        BusGameTest::SetUp();
        bus = SpawnBus("bus3");
        ASSERT_NE(bus, nullptr);
        line = MakeLine();
        SelectBusAndLine(bus, line);
    }

    static void Press(BusAction action, int door = -1) {
        HudEvents::GetInstance()->BusButtonPressed(action, door);
    }

    /// Both stop-zone sensors in the bay of a stop.
    void EnterStop() {
        bus->ActivateTrigger();
        bus->ActivateTrigger();
    }

    Vehicle* bus = nullptr;
    BusLine* line = nullptr;
};

TEST_F(VehicleTest, BothSensorsMustBeInTheBayAndAThirdEntryIsIgnored) {
    BusEventLog log;
    bus->ActivateTrigger();
    EXPECT_EQ(log.Count("EnterBusStop"), 0);
    bus->ActivateTrigger();
    EXPECT_EQ(log.Count("EnterBusStop"), 1);
    EXPECT_TRUE(bus->onBusStop());
    bus->ActivateTrigger();
    EXPECT_EQ(bus->triggersActive, 2);
    EXPECT_EQ(log.Count("EnterBusStop"), 1);
    for (int i = 0; i < 3; ++i)
        bus->DeactivateTrigger();
    EXPECT_EQ(bus->triggersActive, 0);
    EXPECT_EQ(log.Count("ExitBusStop"), 2);
}

TEST_F(VehicleTest, LeavingTheBayWithPassengersWaitingEndsTheStopWithoutCoins) {
    line->secondsTimer = 210;
    controller->time = 200.0f;
    EnterStop();
    bus->PassangerEnterStart();
    bus->PassangerEnterStart();
    BusEventLog log;
    bus->DeactivateTrigger();
    ASSERT_EQ(log.stops.size(), 1u);
    EXPECT_FLOAT_EQ(log.stops[0].margin, 10.0f);
    EXPECT_EQ(log.stops[0].coins, 0);
    EXPECT_EQ(bus->_currentPassangersEntering, 0);
    bus->DeactivateTrigger();
    EXPECT_EQ(log.stops.size(), 1u) << "the stop is over";
}

TEST_F(VehicleTest, TheTerminalBayEndsTheLineAndReturnsToLineSelectionAtTheGarage) {
    BusStop* terminal = GameObject::Create("Terminal")->AddComponent<BusStop>();
    terminal->isTerminal = true;
    controller->currentBusStop = ObjectPtr<BusStop>(terminal);
    const Vehicle::Pose garage{glm::vec3(40.0f, 0.5f, -12.0f),
                               glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f))};
    bus->garageSpawnPoint = garage;
    BusEventLog log;
    EnterStop();
    EXPECT_EQ(log.Count("EnterBusStop"), 0);
    EXPECT_EQ(log.Count("GameRestart"), 1);
    EXPECT_EQ(log.Count("VehicleSelected"), 1);
    EXPECT_TRUE(bus->goBreak) << "held at the terminal";
    EXPECT_EQ(bus->transform().Position(), garage.position) << "back at the garage";
    EXPECT_NEAR(std::abs(glm::dot(bus->transform().Rotation(), garage.rotation)), 1.0f, 1e-5f);
    bus->DeactivateTrigger();
    EXPECT_EQ(log.Count("ExitBusStop"), 0);
}

TEST_F(VehicleTest, OpeningADoorOfAnEmptyBusEndsAlightingBeforeBoardingStarts) {
    EnterStop();
    BusEventLog log;
    Press(BusAction::DOOROPEN, 0);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"PassengersExitEnd", "DoorOpen", "PassengersEnterStart"}))
        << "the bus answers its own door-open event first";
    EXPECT_TRUE(bus->doors[0]->isOpen);
    EXPECT_TRUE(bus->goBreak);
    EXPECT_EQ(bus->GetComponent<CarDynamics>()->controller, CarDynamics::ControllerMode::External);
    EXPECT_FALSE(bus->vehicleCtrl->IsEnabled());
    Frames(5);
    EXPECT_EQ(bus->doors[0]->animator->CurrentStateName(), "DoorOpen");
}

TEST_F(VehicleTest, KneelOpenTwoDoorsCloseThemRaiseEndsTheStopOnceAtTheRaise) {
    EnterStop();
    BusEventLog log;
    Press(BusAction::SUSPENSION);
    Frames(15);
    Press(BusAction::DOOROPEN, 0);
    Press(BusAction::DOOROPEN, 2);
    Press(BusAction::DOORCLOSE, 0);
    Press(BusAction::DOORCLOSE, 2);
    EXPECT_EQ(log.Count("BusStopDone"), 0);
    EXPECT_EQ(bus->buttonPressed, 1);
    Press(BusAction::SUSPENSION);
    EXPECT_EQ(log.Count("BusStopDone"), 1);
    EXPECT_EQ(bus->buttonPressed, 0);
    EXPECT_FALSE(bus->onBusStop());
}

TEST_F(VehicleTest, AStopEndsOnlyWhenNobodyWalksAtTheLastUndo) {
    EnterStop();
    BusEventLog log;
    Press(BusAction::SUSPENSION);
    Frames(15);
    Press(BusAction::DOOROPEN, 1);
    bus->PassangerEnterStart();
    Press(BusAction::DOORCLOSE, 1);
    Press(BusAction::SUSPENSION);
    EXPECT_EQ(log.Count("BusStopDone"), 0) << "a passenger is still walking in";
    bus->PassangerEnterEnd();
    EXPECT_EQ(log.Count("PassengersEnterEnd"), 1);
    EXPECT_EQ(bus->totalPassangers, 1);
    Frames(15);
    Press(BusAction::SUSPENSION);
    Frames(15);
    Press(BusAction::SUSPENSION);
    EXPECT_EQ(log.Count("BusStopDone"), 1);
}

TEST_F(VehicleTest, ClosingUpAfterTheTicketSaleStillEndsTheStop) {
    EnterStop();
    BusEventLog log;
    Press(BusAction::DOOROPEN, 0);
    // The desk marks the bus as out of the stop when the tickets are sold,
    // before the player has closed the doors.
    bus->_onBusStop = false;
    HudEvents::GetInstance()->SellComplete();
    Press(BusAction::DOORCLOSE, 0);
    EXPECT_EQ(log.Count("BusStopDone"), 1);
}

TEST_F(VehicleTest, StopButtonsAwayFromAStopPayNothing) {
    BusEventLog log;
    Press(BusAction::SUSPENSION);
    Frames(15);
    Press(BusAction::SUSPENSION);
    Press(BusAction::DOOROPEN, 0);
    Press(BusAction::DOORCLOSE, 0);
    EXPECT_EQ(log.Count("BusStopDone"), 0);
    EXPECT_EQ(bus->buttonPressed, 0);
}

TEST_F(VehicleTest, DoorIndicesOutsideTheDoorsAndClosedDoorsAreIgnored) {
    BusEventLog log;
    Press(BusAction::DOOROPEN, -1);
    Press(BusAction::DOOROPEN, 3);
    Press(BusAction::DOORCLOSE, 0);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(bus->buttonPressed, 0);
    EXPECT_EQ(bus->_doorsOpen, 0);
}

TEST_F(VehicleTest, KneelingLowersTheDoorSideAndHoldsTheBodyUntilRaised) {
    Wheel* wheel = bus->movableWheels.at(0).Get();
    const float rest = wheel->suspensionTravel;
    EXPECT_FLOAT_EQ(bus->origSuspensionTravel, rest);
    Press(BusAction::SUSPENSION);
    Frames(20);
    EXPECT_FLOAT_EQ(wheel->suspensionTravel, Vehicle::kKneelTravel);
    EXPECT_EQ(bus->sDir, Vehicle::SuspensionDir::NONE);
    EXPECT_TRUE(bus->GetComponent<Rigidbody>()->IsKinematic());
    for (const ObjectPtr<BusDoorPoint>& door : bus->doors)
        EXPECT_TRUE(door->isLowered);
    Press(BusAction::SUSPENSION);
    Frames(20);
    EXPECT_FLOAT_EQ(wheel->suspensionTravel, rest);
    EXPECT_FALSE(bus->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_FALSE(bus->_down);
    EXPECT_EQ(bus->GetComponent<SoundController>()->HydraulicsSoundCount(), 2);
}

TEST_F(VehicleTest, ThePlatformServesTheWheelchairDoorOnly) {
    Press(BusAction::PLATFORMOUT);
    EXPECT_EQ(bus->buttonPressed, 1);
    EXPECT_TRUE(bus->doors[1]->isPlatformOpen);
    EXPECT_FALSE(bus->doors[0]->isPlatformOpen);
    Frames(2);
    EXPECT_EQ(bus->platform->CurrentStateName(), "PlatformOpen");
    Press(BusAction::PLATFORMIN);
    EXPECT_FALSE(bus->doors[1]->isPlatformOpen);
    EXPECT_EQ(bus->buttonPressed, 0);
}

TEST_F(VehicleTest, AnObstacleCountsOnceUntilTheRestartAndTheGroundNever) {
    GameObject* car = GameObject::Create("Car");
    GameObject* ground = GameObject::Find("Ground");
    Collision hitCar;
    hitCar.gameObject = car;
    Collision hitGround;
    hitGround.gameObject = ground;
    BusEventLog log;
    bus->OnCollisionEnter(hitGround);
    bus->OnCollisionEnter(hitCar);
    bus->OnCollisionEnter(hitCar);
    EXPECT_EQ(bus->collisionCounter, 1);
    EXPECT_EQ(car->tag, "Obstacle_Done");
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Collision", "Accident"}));
    bus->restart();
    EXPECT_EQ(car->tag, "Untagged");
    EXPECT_EQ(bus->collisionCounter, 0);
    bus->OnCollisionEnter(hitCar);
    EXPECT_EQ(bus->collisionCounter, 1);
}

TEST_F(VehicleTest, AParkedBusCountsNoCollisions) {
    Vehicle* parked = SpawnBus("bus1", glm::vec3(20.0f, 0.0f, 0.0f));
    GameObject* car = GameObject::Create("Car");
    Collision hit;
    hit.gameObject = car;
    parked->OnCollisionEnter(hit);
    EXPECT_EQ(parked->collisionCounter, 0);
    EXPECT_EQ(car->tag, "Untagged");
}

TEST_F(VehicleTest, LightsCycleAndOnlyTheCurrentBusSwitches) {
    std::vector<Vehicle::LightsTypes> seen;
    auto token = TruckEvents::OnLightsChangedAction.AddListener(
        [&](Vehicle*, Vehicle::LightsTypes type) { seen.push_back(type); });
    for (int i = 0; i < 3; ++i)
        bus->SwitchLights();
    Vehicle* other = SpawnBus("bus1", glm::vec3(20.0f, 0.0f, 0.0f));
    other->SwitchLights();
    TruckEvents::OnLightsChangedAction.RemoveListener(token);
    EXPECT_EQ(seen, (std::vector<Vehicle::LightsTypes>{Vehicle::LightsTypes::LOW_BEAM,
                                                       Vehicle::LightsTypes::HIGH_BEAM,
                                                       Vehicle::LightsTypes::NONE}));
    EXPECT_EQ(other->lightsType, Vehicle::LightsTypes::NONE);
}

TEST_F(VehicleTest, ALineFillsTheTankAndTheGaugeAndDistanceFollowTheDrive) {
    FuelTank* tank = bus->tank.Get();
    ASSERT_NE(tank, nullptr);
    EXPECT_FLOAT_EQ(tank->tankCapacity, static_cast<float>(bus->truckObject->fuelCapacity));
    EXPECT_FLOAT_EQ(tank->currentFuel, tank->tankCapacity);
    std::vector<float> gauge;
    auto token =
        TruckEvents::OnFuelChangeAction.AddListener([&](float share) { gauge.push_back(share); });
    HudEvents::GetInstance()->PedalPressed(Pedal::PedalTypes::THROTTLE);
    Frames(600);
    TruckEvents::OnFuelChangeAction.RemoveListener(token);
    ASSERT_FALSE(gauge.empty());
    EXPECT_LT(gauge.back(), 1.0f);
    EXPECT_GT(gauge.back(), 0.9f);
    const float driven = OrvPlayerPrefs::GetFloat("truck_distance");
    EXPECT_GT(driven, 20.0f) << "one sample after 10 s of driving";
    EXPECT_LT(driven, bus->transform().Position().z);
}

TEST_F(VehicleTest, PedalsAndDirectionDriveOnlyTheCurrentBus) {
    Vehicle* other = SpawnBus("bus1", glm::vec3(20.0f, 0.0f, 0.0f));
    HudEvents::GetInstance()->PedalPressed(Pedal::PedalTypes::BREAK);
    HudEvents::GetInstance()->DirectionChanged(GearShift::GearStates::REVERS);
    HudEvents::GetInstance()->SteerChanged(1);
    EXPECT_TRUE(bus->isBreaking);
    EXPECT_FALSE(bus->vehicleCtrl->getDirection());
    EXPECT_TRUE(bus->revLights->activeSelf());
    EXPECT_FLOAT_EQ(bus->vehicleCtrl->getSteerValue(), 1.0f);
    EXPECT_FALSE(other->isBreaking);
    EXPECT_TRUE(other->vehicleCtrl->getDirection());
    HudEvents::GetInstance()->PedalReleased(Pedal::PedalTypes::BREAK);
    HudEvents::GetInstance()->DirectionChanged(GearShift::GearStates::FORWARD);
    EXPECT_FALSE(bus->isBreaking);
    EXPECT_FALSE(bus->revLights->activeSelf());
}

TEST_F(VehicleTest, TheTicketSaleLetsTheHeldBusDriveOn) {
    EnterStop();
    Press(BusAction::DOOROPEN, 0);
    EXPECT_TRUE(bus->goBreak);
    HudEvents::GetInstance()->SellComplete();
    EXPECT_FALSE(bus->goBreak);
    EXPECT_EQ(bus->GetComponent<CarDynamics>()->controller, CarDynamics::ControllerMode::Mobile);
    EXPECT_TRUE(bus->vehicleCtrl->IsEnabled());
}

TEST_F(VehicleTest, AStayingPassengerEndsAlightingTwoSecondsLater) {
    BusEventLog log;
    bus->PassangerExitCanceled();
    Frames(60);
    bus->PassangerExitCanceled();
    Frames(90);
    EXPECT_EQ(log.Count("PassengersExitEnd"), 0);
    Frames(20);
    EXPECT_EQ(log.Count("PassengersExitEnd"), 1);
    bus->PassangerExitCanceled();
    bus->PassangerExitCanceledClear();
    Frames(150);
    EXPECT_EQ(log.Count("PassengersExitEnd"), 1);
}

using BusOnRoadTest = BusGameTest;

TEST_F(BusOnRoadTest, ABusThatCannotKneelIgnoresTheKneelButton) {
    Vehicle* bus = SpawnBus("bus2");
    SelectBusAndLine(bus, MakeLine());
    EXPECT_FALSE(bus->canBeLowered);
    HudEvents::GetInstance()->BusButtonPressed(BusAction::SUSPENSION, -1);
    Frames(20);
    EXPECT_FALSE(bus->_down);
    EXPECT_EQ(bus->buttonPressed, 0);
}

}  // namespace
