/*
 * Drives one bus through its work at stops and on the road and checks its fields and the game
 * events it raises. The fixture selects the bus for a line; the tests then press buttons through
 * the HUD event hub, or call the sensor, passenger and collision methods directly. A stop is
 * served once both sensors are in the bay, and buttonPressed counts the stop actions not yet
 * undone. The stop ends when that count is back at zero with nobody walking. Effects that move
 * parts or wait on a timer need frames to run before they can be checked.
 */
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
    // The base set-up has to come first, and the bus must exist before it is selected. A failed
    // ASSERT_NE leaves SetUp at once and GoogleTest then skips the test body, so no test runs on a
    // null bus. The start position is read last because MoveBus measures from it.
    void SetUp() override {
        BusGameTest::SetUp();
        bus = SpawnBus("bus3");
        ASSERT_NE(bus, nullptr);
        line = MakeLine();
        // Stops to serve (places only): a stop done does not end the line.
        line->busStops.resize(8);
        SelectBusAndLine(bus, line);
        start = bus->transform().Position();
    }

    // The press goes through the shared hub, as a real button's would, instead of calling the bus.
    // Actions that concern no single door keep the index -1.
    static void Press(BusAction action, int door = -1) {
        HudEvents::GetInstance()->BusButtonPressed(action, door);
    }

    /// Undoes every stop action and forgets the stop, the bus standing.
    void ResetStop() {
        Frames(2);
        // Closing a closed door and taking in a platform that is not out are ignored, so both can
        // be pressed blindly. SUSPENSION is a toggle: pressed on a raised bus it would ask for a
        // kneel, hence the check of _down.
        for (int door = 0; door < static_cast<int>(bus->doors.size()); ++door)
            Press(BusAction::DOORCLOSE, door);
        Press(BusAction::PLATFORMIN);
        if (bus->_down) Press(BusAction::SUSPENSION);
        // Gives the raising time to finish before the flags are cleared.
        Frames(20);
        // The sensor count and stop flags are written directly, since calling DeactivateTrigger
        // would raise exit events and take the path of a bus leaving its bay.
        bus->triggersActive = 0;
        bus->_servingStop = bus->_onBusStop = false;
        bus->lastRefusal = StopRules::Refusal::NONE;
        bus->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    }

    /// Puts the bus `metres` along the road from where it started and lets
    /// a frame run.
    void MoveBus(float metres) {
        // The distance counts from the start, not from the last call: 1 m short of a mark and then
        // 1 m past it moves the bus by 2 m. The frame afterwards lets the bus notice how far it
        // has come.
        bus->transform().SetPosition(start + glm::vec3(0.0f, 0.0f, metres));
        Frames(1);
    }

    /// Both stop-zone sensors in the bay of a stop.
    void EnterStop() {
        // Start with both sensors out. The count stops at 2, so with one sensor already in, the
        // second call would change nothing.
        bus->ActivateTrigger();
        bus->ActivateTrigger();
    }

    Vehicle* bus = nullptr;
    BusLine* line = nullptr;
    glm::vec3 start{0.0f};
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
    // Three exits from a count of 2 give 1, 0 and 0 again. Two exit events are logged for them, so
    // the surplus call neither makes the count negative nor announces anything.
    for (int i = 0; i < 3; ++i)
        bus->DeactivateTrigger();
    EXPECT_EQ(bus->triggersActive, 0);
    EXPECT_EQ(log.Count("ExitBusStop"), 2);
}

TEST_F(VehicleTest, OnlyDrivingOnFromTheBayGivesUpAStopWhosePassengersWait) {
    // The margin of a stop is the line's time less the clock, here about 210 - 200 = 10. The check
    // further down reads the clock again because frames run in between.
    line->secondsTimer = 210;
    controller->time = 200.0f;
    EnterStop();
    // Two passengers on their way in are what makes driving off end this stop; with nobody waiting
    // it would stay open to be served later.
    bus->PassangerEnterStart();
    bus->PassangerEnterStart();
    // The log starts after the first arrival, so the one EnterBusStop counted below belongs to the
    // second.
    BusEventLog log;
    // A sensor drifting out (a lean, a creep) is not leaving the bay; back
    // in, the bus is in the bay again.
    bus->DeactivateTrigger();
    Frames(2);
    EXPECT_FALSE(bus->onBusStop());
    EXPECT_EQ(log.stops.size(), 0u);
    bus->ActivateTrigger();
    EXPECT_TRUE(bus->onBusStop());
    EXPECT_EQ(log.Count("EnterBusStop"), 1) << "fully in again, the stop is announced again";
    // Both sensors out, a few metres past (an overshoot): still the stop.
    bus->DeactivateTrigger();
    bus->DeactivateTrigger();
    // Five metres short of the limit the stop is still on, and both passengers still count as
    // entering.
    MoveBus(StopRules::kDriveOnMetres - 5.0f);
    EXPECT_EQ(log.stops.size(), 0u);
    EXPECT_EQ(bus->_currentPassangersEntering, 2);
    // Driven on: the stop ends without coins.
    MoveBus(StopRules::kDriveOnMetres + 1.0f);
    ASSERT_EQ(log.stops.size(), 1u);
    EXPECT_FLOAT_EQ(log.stops[0].margin, 210.0f - controller->time);
    EXPECT_EQ(log.stops[0].coins, 0);
    EXPECT_EQ(bus->_currentPassangersEntering, 0);
    // Going on to three times the limit must not report the same stop again.
    MoveBus(StopRules::kDriveOnMetres * 3.0f);
    EXPECT_EQ(log.stops.size(), 1u) << "the stop is over";
}

TEST_F(VehicleTest, DrivingOnFromAStopNobodyWaitsAtLeavesItToBeServedLater) {
    EnterStop();
    BusEventLog log;
    bus->DeactivateTrigger();
    bus->DeactivateTrigger();
    // The bus passes the same limit as with waiting passengers, but no result is logged. The stop
    // is just no longer being served, which is why the door press that follows is refused.
    MoveBus(StopRules::kDriveOnMetres + 1.0f);
    EXPECT_EQ(log.stops.size(), 0u);
    EXPECT_FALSE(bus->_servingStop);
    Press(BusAction::DOOROPEN, 0);
    EXPECT_FALSE(bus->doors[0]->isOpen) << "no stop is served out here";
    // The bus is not moved back first: the two sensor entries alone start the serving again.
    EnterStop();
    EXPECT_TRUE(bus->_servingStop) << "back in the bay, the stop is served";
}

TEST_F(VehicleTest, TheTerminalBayEndsTheLineAndReturnsToLineSelectionAtTheGarage) {
    BusStop* terminal = GameObject::Create("Terminal")->AddComponent<BusStop>();
    terminal->isTerminal = true;
    // The terminal must be the current stop and the garage pose must be set before the sensors
    // enter, because the second entry ends the line and moves the bus at once.
    controller->currentBusStop = ObjectPtr<BusStop>(terminal);
    const Vehicle::Pose garage{glm::vec3(40.0f, 0.5f, -12.0f),
                               glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f))};
    bus->garageSpawnPoint = garage;
    BusEventLog log;
    EnterStop();
    // At a terminal the second sensor leads to a restart and a new vehicle selection in place of
    // the usual arrival event.
    EXPECT_EQ(log.Count("EnterBusStop"), 0);
    EXPECT_EQ(log.Count("GameRestart"), 1);
    EXPECT_EQ(log.Count("VehicleSelected"), 1);
    EXPECT_TRUE(bus->goBreak) << "held at the terminal";
    EXPECT_EQ(bus->transform().Position(), garage.position) << "back at the garage";
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1;
    // the absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(bus->transform().Rotation(), garage.rotation)), 1.0f, 1e-5f);
    // A sensor leaving after the move to the garage must not be announced as leaving a stop.
    bus->DeactivateTrigger();
    EXPECT_EQ(log.Count("ExitBusStop"), 0);
}

TEST_F(VehicleTest, OpeningADoorOfAnEmptyBusEndsAlightingBeforeBoardingStarts) {
    EnterStop();
    BusEventLog log;
    Press(BusAction::DOOROPEN, 0);
    // An empty bus has nobody to let out, so it ends alighting while it handles the door-open
    // event. The log hears that event after the bus does, so PassengersExitEnd stands before
    // DoorOpen.
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"PassengersExitEnd", "DoorOpen", "PassengersEnterStart"}))
        << "the bus answers its own door-open event first";
    EXPECT_TRUE(bus->doors[0]->isOpen);
    EXPECT_TRUE(bus->goBreak);
    // An open door holds the bus in several ways at once: the brake, the External controller mode
    // and the disabled mobile control.
    EXPECT_EQ(bus->GetComponent<CarDynamics>()->controller, CarDynamics::ControllerMode::External);
    EXPECT_FALSE(bus->vehicleCtrl->IsEnabled());
    // The animator changes state as frames run, not at the press.
    Frames(5);
    EXPECT_EQ(bus->doors[0]->animator->CurrentStateName(), "DoorOpen");
}

TEST_F(VehicleTest, KneelOpenTwoDoorsCloseThemRaiseEndsTheStopOnceAtTheRaise) {
    EnterStop();
    BusEventLog log;
    // The count of actions to undo runs 1 for the kneel, 2 and 3 for the doors, then 2 and 1 as
    // they close. With the kneel still open the stop goes on; raising the bus brings the count to
    // 0 and ends it once.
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
    // This undo brings the count to 0, but the passenger who started walking in holds the stop
    // open.
    Press(BusAction::SUSPENSION);
    EXPECT_EQ(log.Count("BusStopDone"), 0) << "a passenger is still walking in";
    bus->PassangerEnterEnd();
    EXPECT_EQ(log.Count("PassengersEnterEnd"), 1);
    EXPECT_EQ(bus->totalPassangers, 1);
    Frames(15);
    // Kneeling and raising once more supplies a new last undo, this time with nobody walking. The
    // frames between the presses let each movement run.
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
    // The end of the stop has to follow from the last undone action and not from _onBusStop, which
    // is already false when the door closes.
    HudEvents::GetInstance()->SellComplete();
    Press(BusAction::DOORCLOSE, 0);
    EXPECT_EQ(log.Count("BusStopDone"), 1);
}

TEST_F(VehicleTest, StopButtonsAwayFromAStopPayNothingAndHoldNothing) {
    BusEventLog log;
    // No sensor is in, so every press is refused. The presses that would undo something must not
    // take the count below zero either, and a refused kneel leaves the bus raised and the brake
    // off.
    Press(BusAction::SUSPENSION);
    Frames(15);
    Press(BusAction::SUSPENSION);
    Press(BusAction::DOOROPEN, 0);
    Press(BusAction::DOORCLOSE, 0);
    Press(BusAction::PLATFORMOUT);
    EXPECT_EQ(log.Count("BusStopDone"), 0);
    EXPECT_EQ(bus->buttonPressed, 0);
    EXPECT_FALSE(bus->_down);
    EXPECT_FALSE(bus->goBreak);
}

TEST_F(VehicleTest, DoorIndicesOutsideTheDoorsAndClosedDoorsAreIgnored) {
    BusEventLog log;
    // This bus has doors 0 to 2, so -1 and 3 are the nearest indices outside on either side.
    // Closing a door that is not open must not lower the counts.
    Press(BusAction::DOOROPEN, -1);
    Press(BusAction::DOOROPEN, 3);
    Press(BusAction::DOORCLOSE, 0);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(bus->buttonPressed, 0);
    EXPECT_EQ(bus->_doorsOpen, 0);
}

TEST_F(VehicleTest, KneelingLowersTheDoorSideAndHoldsTheBodyUntilRaised) {
    EnterStop();
    Wheel* wheel = bus->movableWheels.at(0).Get();
    // The travel at rest is read before kneeling, to prove later that raising restores exactly
    // this value.
    const float rest = wheel->suspensionTravel;
    EXPECT_FLOAT_EQ(bus->origSuspensionTravel, rest);
    Press(BusAction::SUSPENSION);
    Frames(20);
    EXPECT_FLOAT_EQ(wheel->suspensionTravel, Vehicle::kKneelTravel);
    // Direction NONE means the movement has ended: 20 frames are enough to reach the kneeling
    // travel.
    EXPECT_EQ(bus->sDir, Vehicle::SuspensionDir::NONE);
    // The body stays kinematic for as long as the bus kneels, and physics gets it back once it is
    // raised.
    EXPECT_TRUE(bus->GetComponent<Rigidbody>()->IsKinematic());
    for (const ObjectPtr<BusDoorPoint>& door : bus->doors)
        EXPECT_TRUE(door->isLowered);
    Press(BusAction::SUSPENSION);
    Frames(20);
    EXPECT_FLOAT_EQ(wheel->suspensionTravel, rest);
    EXPECT_FALSE(bus->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_FALSE(bus->_down);
    // One hydraulics sound belongs to the lowering and one to the raising.
    EXPECT_EQ(bus->GetComponent<SoundController>()->HydraulicsSoundCount(), 2);
}

TEST_F(VehicleTest, ThePlatformServesTheWheelchairDoorOnly) {
    EnterStop();
    // PLATFORMOUT is pressed without a door index; the bus itself picks door 1, the wheelchair
    // door.
    Press(BusAction::PLATFORMOUT);
    EXPECT_EQ(bus->buttonPressed, 1);
    EXPECT_TRUE(bus->doors[1]->isPlatformOpen);
    EXPECT_FALSE(bus->doors[0]->isPlatformOpen);
    Frames(2);
    EXPECT_EQ(bus->platform->CurrentStateName(), "PlatformOpen");
    Press(BusAction::PLATFORMIN);
    EXPECT_FALSE(bus->doors[1]->isPlatformOpen);
    EXPECT_EQ(bus->buttonPressed, 0);
    // The first PLATFORMIN takes the count from 1 to 0. The second finds no platform out and must
    // leave it there, not at -1.
    Press(BusAction::PLATFORMIN);
    EXPECT_EQ(bus->buttonPressed, 0) << "a platform that is not out is not taken in";
}

TEST_F(VehicleTest, AnObstacleCountsOnceUntilTheRestartAndTheGroundNever) {
    GameObject* car = GameObject::Create("Car");
    GameObject* ground = GameObject::Find("Ground");
    Collision hitCar;
    hitCar.gameObject = car;
    Collision hitGround;
    hitGround.gameObject = ground;
    BusEventLog log;
    // The ground is hit first to show that it adds neither a count nor an event.
    bus->OnCollisionEnter(hitGround);
    bus->OnCollisionEnter(hitCar);
    bus->OnCollisionEnter(hitCar);
    EXPECT_EQ(bus->collisionCounter, 1);
    // The tag on the obstacle is the memory of the hit: a car marked Obstacle_Done is passed over.
    // restart() puts Untagged back, so the same car counts again from zero.
    EXPECT_EQ(car->tag, "Obstacle_Done");
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Collision", "Accident"}));
    bus->restart();
    EXPECT_EQ(car->tag, "Untagged");
    EXPECT_EQ(bus->collisionCounter, 0);
    bus->OnCollisionEnter(hitCar);
    EXPECT_EQ(bus->collisionCounter, 1);
}

TEST_F(VehicleTest, AParkedBusCountsNoCollisions) {
    // This second bus is spawned but not selected. Its hit leaves the car untagged as well, so a
    // parked bus does not use up an obstacle for the bus being driven.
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
    // Three switches go from NONE to LOW_BEAM, HIGH_BEAM and back to NONE. The switch of the bus
    // that is not selected raises no event, so the list holds three entries and not four.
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
    // Selecting the line has already sized the tank from the bus's data and filled it, with no
    // step in this test.
    EXPECT_FLOAT_EQ(tank->tankCapacity, static_cast<float>(bus->truckObject->fuelCapacity));
    EXPECT_FLOAT_EQ(tank->currentFuel, tank->tankCapacity);
    std::vector<float> gauge;
    auto token =
        TruckEvents::OnFuelChangeAction.AddListener([&](float share) { gauge.push_back(share); });
    // The throttle is not released, so the bus accelerates and burns fuel through all 600 frames.
    // The gauge reports a share of the tank, not litres: it must fall below 1 but stay above 0.9.
    HudEvents::GetInstance()->PedalPressed(Pedal::PedalTypes::THROTTLE);
    Frames(600);
    TruckEvents::OnFuelChangeAction.RemoveListener(token);
    ASSERT_FALSE(gauge.empty());
    EXPECT_LT(gauge.back(), 1.0f);
    EXPECT_GT(gauge.back(), 0.9f);
    const float driven = OrvPlayerPrefs::GetFloat("truck_distance");
    EXPECT_GT(driven, 20.0f) << "one sample after 10 s of driving";
    // The distance is added in samples, so the metres driven since the last one are missing and
    // the stored value stays behind the position.
    EXPECT_LT(driven, bus->transform().Position().z);
}

TEST_F(VehicleTest, PedalsAndDirectionDriveOnlyTheCurrentBus) {
    // Both buses exist while the hub sends its events, so the second shows that only the selected
    // one obeys.
    Vehicle* other = SpawnBus("bus1", glm::vec3(20.0f, 0.0f, 0.0f));
    HudEvents::GetInstance()->PedalPressed(Pedal::PedalTypes::BREAK);
    HudEvents::GetInstance()->DirectionChanged(GearShift::GearStates::REVERS);
    HudEvents::GetInstance()->SteerChanged(1);
    EXPECT_TRUE(bus->isBreaking);
    EXPECT_FALSE(bus->vehicleCtrl->getDirection());
    // The reversing lights follow the direction: on with REVERS and off again with FORWARD.
    EXPECT_TRUE(bus->revLights->activeSelf());
    EXPECT_FLOAT_EQ(bus->vehicleCtrl->getSteerValue(), 1.0f);
    EXPECT_FALSE(other->isBreaking);
    EXPECT_TRUE(other->vehicleCtrl->getDirection());
    HudEvents::GetInstance()->PedalReleased(Pedal::PedalTypes::BREAK);
    HudEvents::GetInstance()->DirectionChanged(GearShift::GearStates::FORWARD);
    EXPECT_FALSE(bus->isBreaking);
    EXPECT_FALSE(bus->revLights->activeSelf());
}

TEST_F(VehicleTest, TheBusStandsUntilTheSaleIsDoneAndEveryStopActionUndone) {
    // Driving needs all four at once: brake off, no hold on the control, the control enabled and
    // the Mobile controller mode. One left over would still keep the bus standing.
    const auto mayDrive = [this] {
        return !bus->goBreak && !bus->vehicleCtrl->holdStill && bus->vehicleCtrl->IsEnabled() &&
               bus->GetComponent<CarDynamics>()->controller == CarDynamics::ControllerMode::Mobile;
    };
    EnterStop();
    Press(BusAction::SUSPENSION);
    Frames(15);
    Press(BusAction::DOOROPEN, 0);
    Press(BusAction::PLATFORMOUT);
    bus->PassangerEnterStart();
    bus->PassangerEnterEnd();
    EXPECT_TRUE(bus->salePending);
    // The open door, the platform, the kneel and the pending sale all hold the bus here, yet
    // HeldBy names one. As each is undone it moves on from DOORS to PLATFORM to KNEELING to NONE.
    EXPECT_EQ(StopRules::HeldBy(*bus), StopRules::Hold::DOORS);
    HudEvents::GetInstance()->SellComplete();
    // The holds are looked at again as a frame runs, so each check comes after at least one.
    Frames(1);
    EXPECT_FALSE(mayDrive()) << "sold, but the door is open";
    Press(BusAction::DOORCLOSE, 0);
    Frames(1);
    EXPECT_EQ(StopRules::HeldBy(*bus), StopRules::Hold::PLATFORM);
    Press(BusAction::PLATFORMIN);
    Frames(1);
    EXPECT_EQ(StopRules::HeldBy(*bus), StopRules::Hold::KNEELING);
    EXPECT_FALSE(mayDrive());
    Press(BusAction::SUSPENSION);
    // The raise needs its full movement, not just one frame, before the bus is free.
    Frames(20);
    EXPECT_EQ(StopRules::HeldBy(*bus), StopRules::Hold::NONE);
    EXPECT_TRUE(mayDrive());
    EXPECT_FALSE(bus->GetComponent<Rigidbody>()->IsKinematic());
}

TEST_F(VehicleTest, ClosedUpBeforeTheSaleTheBusStandsUntilTheTicketsAreSold) {
    EnterStop();
    Press(BusAction::DOOROPEN, 0);
    bus->PassangerEnterStart();
    bus->PassangerEnterEnd();
    Press(BusAction::DOORCLOSE, 0);
    Frames(1);
    // Every stop action is undone, so the unsold ticket is the one hold left, and the brake stays
    // on until SellComplete.
    EXPECT_EQ(StopRules::HeldBy(*bus), StopRules::Hold::SALE);
    EXPECT_TRUE(bus->goBreak);
    HudEvents::GetInstance()->SellComplete();
    Frames(1);
    EXPECT_FALSE(bus->goBreak);
}

TEST_F(VehicleTest, StopActionsBelongToTheBayOfTheStopWithTheBusStanding) {
    using Refusal = StopRules::Refusal;
    struct Case {
        const char* name;
        int sensorsIn;
        float speedMps;
        Refusal expected;
    };
    // The table goes through place and speed: neither sensor or just one in is no stop, 2 m/s in
    // the bay is rolling, and 80 percent of the standing limit still passes as standing.
    const Case cases[] = {
        {"on the road", 0, 0.0f, Refusal::NO_STOP},
        {"one sensor in the bay", 1, 0.0f, Refusal::NO_STOP},
        {"in the bay, rolling", 2, 2.0f, Refusal::ROLLING},
        {"in the bay, creeping", 2, StopRules::kStandingMps * 0.8f, Refusal::NONE},
    };
    const BusAction actions[] = {BusAction::DOOROPEN, BusAction::SUSPENSION,
                                 BusAction::PLATFORMOUT};
    for (const Case& c : cases) {
        for (BusAction action : actions) {
            SCOPED_TRACE(std::string(c.name) + ", action " +
                         std::to_string(static_cast<int>(action)));
            // Without the reset, a door or kneel left over from an accepted press would spoil the
            // next of the 12 combinations.
            ResetStop();
            for (int i = 0; i < c.sensorsIn; ++i)
                bus->ActivateTrigger();
            // No frame runs between setting the speed and the press, so physics cannot change the
            // speed being tested.
            bus->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f, 0.0f, c.speedMps));
            Press(action, 0);
            const bool done = bus->buttonPressed == 1;
            EXPECT_EQ(done, c.expected == Refusal::NONE);
            // The checks below hold for refused presses; an accepted one does hold the bus and may
            // stop the clock.
            if (c.expected == Refusal::NONE) continue;
            EXPECT_EQ(bus->lastRefusal, c.expected);
            EXPECT_FALSE(bus->goBreak) << "a refused press holds nothing";
            EXPECT_TRUE(controller->isTimeActive) << "nor stops the clock";
        }
    }
    // Out of the bay again with a sensor once a door is open (the body
    // leans as it kneels): the others still work.
    ResetStop();
    EnterStop();
    Press(BusAction::DOOROPEN, 0);
    // One sensor in would be NO_STOP for a first action, as in the table. With door 0 already open
    // the stop is under way and door 1 may still open.
    bus->DeactivateTrigger();
    Press(BusAction::DOOROPEN, 1);
    EXPECT_TRUE(bus->doors[1]->isOpen);
}

TEST_F(VehicleTest, AnOpenDoorOpenedAgainCountsOnceAndCloseUpFreesTheBus) {
    EnterStop();
    Press(BusAction::DOOROPEN, 0);
    // The repeated press must not count twice, or the single close below would leave 1 action open
    // and the bus held.
    Press(BusAction::DOOROPEN, 0);
    EXPECT_EQ(bus->_doorsOpen, 1);
    EXPECT_EQ(bus->buttonPressed, 1);
    EXPECT_FALSE(controller->isTimeActive) << "the clock stops while the doors are open";
    BusEventLog log;
    Press(BusAction::DOORCLOSE, 0);
    Frames(1);
    EXPECT_EQ(log.Count("BusStopDone"), 1);
    EXPECT_FALSE(bus->goBreak);
    EXPECT_TRUE(controller->isTimeActive) << "nobody got on, yet the clock runs again";
    // Both sensors are still in the bay, yet the press is refused, because a finished stop cannot
    // be opened again.
    Press(BusAction::DOOROPEN, 0);
    EXPECT_FALSE(bus->doors[0]->isOpen) << "the stop is done: reopening holds nothing";
    EXPECT_EQ(bus->lastRefusal, StopRules::Refusal::NO_STOP);
}

TEST_F(VehicleTest, AStayingPassengerEndsAlightingTwoSecondsLater) {
    BusEventLog log;
    bus->PassangerExitCanceled();
    Frames(60);
    // The second call starts the two seconds afresh. After 60 + 90 = 150 frames the first wait
    // would be over, but the second has run for only 90. Twenty more frames make 110, which is
    // enough.
    bus->PassangerExitCanceled();
    Frames(90);
    EXPECT_EQ(log.Count("PassengersExitEnd"), 0);
    Frames(20);
    EXPECT_EQ(log.Count("PassengersExitEnd"), 1);
    bus->PassangerExitCanceled();
    // Clearing drops the wait just started, so even 150 frames bring no second event.
    bus->PassangerExitCanceledClear();
    Frames(150);
    EXPECT_EQ(log.Count("PassengersExitEnd"), 1);
}

using BusOnRoadTest = BusGameTest;

// The base fixture leaves the choice of bus to the test, which needs one with canBeLowered false.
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
