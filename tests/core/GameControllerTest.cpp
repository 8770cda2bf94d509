/*
 * Tests the game controller's rules for fares, satisfaction, the line clock, pausing, losing,
 * winning and restarting. Tests put a bus and a line in place, then drive the controller through
 * game events, direct calls or status changes, and step frames where time matters. What the
 * controller would ask of the line, the HUD or the exam is answered by functions the tests install
 * in link variables. Results are read from the controller, the bus, the wallet, the time scale and
 * a log of raised events.
 */
#include "core/GameController.h"

#include "persistence/OrvPlayerPrefs.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Time.h"
#include "vehicle/BusTestSupport.h"

namespace {

/// A game controller with a bare bus (no physics parts) and a line whose
/// fare and timetable the test sets through the line links.
class GameControllerTest : public BusGameTest {
protected:
    // The base SetUp runs first, since the objects below are created in the world it prepares. The
    // capacity of 8 and the satisfaction limit of 90 are the numbers the tests calculate with.
    void SetUp() override {
        BusGameTest::SetUp();
        truck.passengersNumber = 8;
        truck.maxSatisfaction = 90;
        GameObject* body = GameObject::Create("Bus");
        bus = body->AddComponent<Vehicle>();
        bus->truckObject = &truck;
        line = MakeLine();
        // These functions read the fixture's fields at the time of the call, so a test can change
        // the fare or timetable by assigning the field.
        LineLinks::ticketPrice = [this](BusLine&) { return ticketPrice; };
        LineLinks::getTime = [this](BusLine&) { return scheduledSeconds; };
        LineLinks::busName = [](BusLine&) { return std::string("12"); };
    }

    /// A line being driven with `passengers` aboard.
    void Drive(int passengers) {
        // Selects both, then sets the passenger count directly; nobody boards and no stop is
        // visited.
        SelectBusAndLine(bus, line);
        bus->hasLineSelected = true;
        bus->passengersCount = passengers;
    }

    SingleTruck truck;
    Vehicle* bus = nullptr;
    BusLine* line = nullptr;
    int ticketPrice = 10;
    float scheduledSeconds = 210.0f;
};

// The margin is the scheduled 210 s minus the clock. When it is negative, a tenth of it is rounded
// up towards zero and that many fares of 10 are lost: 210 - 235 = -25, -2.5 becomes -2, and 80 -
// 20 = 60. The full 80 is the bus's capacity of 8 times the fare, not the 3 passengers aboard.
TEST_F(GameControllerTest, StopCoinsLoseOneFarePerWholeTenSecondsLate) {
    struct Case {
        float clockSeconds;
        float margin;
        int coins;
    };
    const Case cases[] = {
        {235.0f, -25.0f, 60},    // 80 − 2 × 10
        {100.0f, 110.0f, 80},    // early: the full fare, positive margin
        {215.0f, -5.0f, 80},     // ⌈−0.5⌉ = 0
        {220.0f, -10.0f, 70},    // ⌈−1⌉ = −1
        {230.5f, -20.5f, 60},    // ⌈−2.05⌉ = −2
        {2000.0f, -1790.0f, 0},  // never below nothing
    };
    Drive(3);
    for (const Case& c : cases) {
        // A new log per case, so the count of one stop covers this call alone.
        BusEventLog log;
        controller->time = c.clockSeconds;
        controller->AddPassangerMoney();
        ASSERT_EQ(log.stops.size(), 1u) << c.clockSeconds;
        EXPECT_FLOAT_EQ(log.stops[0].margin, c.margin) << c.clockSeconds;
        EXPECT_EQ(log.stops[0].coins, c.coins) << c.clockSeconds;
    }
}

TEST_F(GameControllerTest, StopWithoutALineRaisesNothing) {
    BusEventLog log;
    // The console is silenced around this call alone and switched on again before the expectation.
    Debug::SetConsoleEnabled(false);
    controller->AddPassangerMoney();
    Debug::SetConsoleEnabled(true);
    EXPECT_TRUE(log.stops.empty());
}

// Covers three situations in turn: passengers aboard, an empty bus on a line, and no line at all.
// Only the first costs satisfaction and only the last costs coins.
TEST_F(GameControllerTest, PenaltiesCostSatisfactionWithPassengersAndCoinsWithoutALine) {
    Drive(4);
    controller->satisfaction = 30.0f;
    GameEvents::GetInstance()->VehicleLightTicket(bus);
    GameEvents::GetInstance()->VehicleLightTicket(bus);
    EXPECT_FLOAT_EQ(controller->satisfaction, 0.0f) << "never below 0";

    controller->satisfaction = 50.0f;
    // A collision takes 10 points, from 50 to 40.
    GameEvents::GetInstance()->VehicleCollision(bus);
    EXPECT_FLOAT_EQ(controller->satisfaction, 40.0f);

    bus->passengersCount = 0;
    GameEvents::GetInstance()->VehicleLightTicket(bus);
    GameEvents::GetInstance()->VehicleCollision(bus);
    EXPECT_FLOAT_EQ(controller->satisfaction, 40.0f) << "an empty bus loses nothing";

    OrvPaymentSystem& wallet = OrvPaymentSystem::getInstance();
    // The balance is compared with this starting amount, so the test does not depend on what the
    // wallet held. Two light tickets cost 200, 100 apiece, and one collision another 200.
    const int coins = wallet.getCoins();
    bus->hasLineSelected = false;
    GameEvents::GetInstance()->VehicleLightTicket(bus);
    GameEvents::GetInstance()->VehicleLightTicket(bus);
    EXPECT_EQ(wallet.getCoins(), coins - 200);
    GameEvents::GetInstance()->VehicleCollision(bus);
    EXPECT_EQ(wallet.getCoins(), coins - 400);
    EXPECT_FLOAT_EQ(controller->satisfaction, 40.0f);
}

TEST_F(GameControllerTest, LineClockStopsWhileBoardingAndSatisfactionRecoversWhileItRuns) {
    Drive(2);
    EXPECT_TRUE(controller->isTimeActive);
    EXPECT_FLOAT_EQ(controller->satisfaction, 90.0f) << "the bus's capacity";
    controller->satisfaction = 80.0f;
    // Fifty frames make one second of line time. Satisfaction grows by 0.1 in that second, from 80
    // to 80.1.
    Frames(50);
    EXPECT_NEAR(controller->time, 1.0f, 1e-3f);
    EXPECT_NEAR(controller->satisfaction, 80.1f, 1e-3f);

    GameEvents::GetInstance()->PassengersEnterStart();
    Frames(100);
    EXPECT_NEAR(controller->time, 1.0f, 1e-3f) << "doors open: the clock waits";
    EXPECT_NEAR(controller->satisfaction, 80.1f, 1e-3f) << "and so does satisfaction";

    // Has to be installed before the event, because the recount at the end of boarding asks it for
    // the number aboard.
    VehicleLinks::passengersAboard = [](const Vehicle&) { return 2; };
    GameEvents::GetInstance()->PassengersEnterEnd(line);
    EXPECT_EQ(bus->passengersCount, 2) << "recounted when boarding ends";
    Frames(50);
    EXPECT_NEAR(controller->time, 2.0f, 1e-3f);

    // Another second would add 0.1 and reach 90.09, so the limit of 90 has to cut it off.
    controller->satisfaction = 89.99f;
    Frames(50);
    EXPECT_FLOAT_EQ(controller->satisfaction, 90.0f) << "capped at the bus's capacity";

    bus->passengersCount = 0;
    controller->satisfaction = 50.0f;
    Frames(50);
    EXPECT_FLOAT_EQ(controller->satisfaction, 50.0f) << "no recovery on an empty bus";
}

TEST_F(GameControllerTest, PauseFreezesTheWorldAndResumeRunsAtNinetyPercent) {
    controller->pauseGame();
    EXPECT_EQ(controller->getStatus(), GameController::status::PAUSE);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    controller->unpauseGame();
    EXPECT_EQ(controller->getStatus(), GameController::status::RUNNING);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.9f);
}

// Goes through three situations: not yet playing, where the pause is ignored; playing without a
// pause screen, where the controller pauses itself; and playing with one, where the screen is
// shown.
TEST_F(GameControllerTest, ApplicationPauseShowsThePauseScreenOnlyWhilePlaying) {
    int pauseScreens = 0;
    Frames(1);
    engine->SendApplicationPause(true);
    EXPECT_EQ(controller->getStatus(), GameController::status::START) << "engine stopped";

    controller->changeStatus(GameController::status::RUNNING);
    engine->SendApplicationPause(true);
    EXPECT_EQ(controller->getStatus(), GameController::status::PAUSE) << "no HUD: pauses itself";

    controller->changeStatus(GameController::status::RUNNING);
    GameControllerLinks::showPause = [&] {
        ++pauseScreens;
        return true;
    };
    // Sent with false, the signal for coming back, which brings up the pause screen as well.
    engine->SendApplicationPause(false);
    EXPECT_EQ(pauseScreens, 1);
}

TEST_F(GameControllerTest, TimeLostInTheExamShowsTheEndPanelButKeepsItsStatus) {
    int endPanels = 0;
    int timePanels = 0;
    GameControllerLinks::showEndPanel = [&] { ++endPanels; };
    GameControllerLinks::showTimeLostPanel = [&] { ++timePanels; };
    GameControllerLinks::isExamMode = [] { return true; };
    controller->changeStatus(GameController::status::LOST_TIME_ELAPSED);
    EXPECT_EQ(controller->getStatus(), GameController::status::LOST_TIME_ELAPSED);
    EXPECT_EQ(endPanels, 1);
    EXPECT_EQ(timePanels, 0);
    EXPECT_TRUE(controller->engineStopped);
    // Ten frames are 0.2 s at fifty to the second, enough to pass the 0.1 s delay before time is
    // frozen.
    Frames(10);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f) << "frozen 0.1 s behind the panel";

    // Without this link the game counts as not in the exam, so the second loss shows the time
    // panel and the end panel's count stays at 1.
    GameControllerLinks::isExamMode = nullptr;
    controller->changeStatus(GameController::status::START);
    controller->changeStatus(GameController::status::LOST_TIME_ELAPSED);
    EXPECT_EQ(timePanels, 1);
    EXPECT_EQ(endPanels, 1);
}

TEST_F(GameControllerTest, OnPositionAddsThePassengersAndMovesOnOrWins) {
    Drive(0);
    bool further = true;
    // Captures `further` by reference, so setting it to false later turns the same line into one
    // without a next stop.
    LineLinks::next = [&](BusLine&) { return further; };
    GameControllerLinks::currentTruckPassengersPerStop = [] { return 3; };
    controller->changeStatus(GameController::status::ONPOSITION);
    // After 140 frames, 2.8 s, the stop is still being served; at 160, 3.2 s, it is done. The wait
    // therefore ends between the two, and the passengers are added by then.
    Frames(140);
    EXPECT_EQ(controller->getStatus(), GameController::status::ONPOSITION);
    Frames(20);
    EXPECT_EQ(controller->getStatus(), GameController::status::RUNNING);
    EXPECT_EQ(bus->passengersCount, 3);

    further = false;
    controller->changeStatus(GameController::status::ONPOSITION);
    // The second stop adds 3 to the 3 already aboard, giving 6, even though the line ends here.
    Frames(170);
    EXPECT_EQ(controller->getStatus(), GameController::status::WON);
    EXPECT_TRUE(controller->won);
    EXPECT_EQ(bus->passengersCount, 6);
}

TEST_F(GameControllerTest, ClearLineResetsTheGameAndAnnouncesTheRestart) {
    Drive(5);
    int cleared = 0;
    LineLinks::clear = [&](BusLine&) { ++cleared; };
    controller->time = 300.0f;
    controller->satisfaction = 12.0f;
    controller->ticketErrors = 2;
    // Created after Drive, so events raised while selecting the bus and line are not counted.
    BusEventLog log;
    controller->ClearLine();
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(log.Count("GameRestart"), 1);
    EXPECT_FALSE(controller->isTimeActive);
    EXPECT_FLOAT_EQ(controller->time, 0.0f);
    EXPECT_FLOAT_EQ(controller->satisfaction, 90.0f);
    EXPECT_EQ(controller->ticketErrors, 0);
}

TEST_F(GameControllerTest, SelectingABusMakesItsBodyDynamicUnlessItReturnsToTheTerminal) {
    auto* body = bus->gameObject()->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    // The finished line has to be announced before the bus is selected: that is what marks the
    // selection as a return to the terminal and keeps the body kinematic. Selecting a line clears
    // the mark, so the same selection then makes the body dynamic.
    GameEvents::GetInstance()->BusLineFinish(line);
    GameEvents::GetInstance()->VehicleSelected(bus);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(controller->currentVehicle.Get(), bus);
    GameEvents::GetInstance()->BusLineSelected(line);
    GameEvents::GetInstance()->VehicleSelected(bus);
    EXPECT_FALSE(body->IsKinematic());
}

TEST_F(GameControllerTest, WalletChangesReachTheProfileAndSetSlotChoosesTheWallet) {
    auto profile = std::make_shared<GameProfiles::GameProfile>();
    profile->profileNumber = 4;
    controller->SetSlot(profile, false);
    EXPECT_EQ(controller->currentProfileNumber, 4);
    EXPECT_EQ(OrvPaymentSystem::getInstance().slotNum, 4);
    // No slot is given, so the coins go to the wallet that SetSlot chose, number 4. The profile
    // must then show the same balance without being told directly.
    OrvPaymentSystem::getInstance().addCoins(250);
    EXPECT_EQ(profile->coins(), OrvPaymentSystem::getInstance().getCoins(4));
    EXPECT_EQ(GameLinks::CurrentProfileNumber(), 4) << "persistence reaches the controller";
}

TEST_F(GameControllerTest, RestartGameStartsTheLevelAgain) {
    Drive(3);
    bus->totalPassangers = 7;
    controller->collisionCounter = 2;
    controller->time = 40.0f;
    int resets = 0;
    auto token = GameController::OnResetLevel.AddListener([&] { ++resets; });
    controller->changeStatus(GameController::status::RUNNING);
    controller->restartGame();
    // Removed before the test ends, because the listener refers to the local counter and the event
    // is static.
    GameController::OnResetLevel.RemoveListener(token);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(controller->getStatus(), GameController::status::START);
    EXPECT_TRUE(controller->engineStopped);
    // The level waits in START with the engine stopped, but time itself runs on at the normal 0.9
    // and is not frozen as in a pause.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.9f);
    EXPECT_EQ(controller->collisionCounter, 0);
    EXPECT_FLOAT_EQ(controller->time, 0.0f);
    EXPECT_EQ(bus->passengersCount, 0) << "the bus heard the reset";
    EXPECT_EQ(bus->totalPassangers, 0);
}

TEST_F(GameControllerTest, WiperTriggersGoToTheCurrentBus) {
    auto* wipers = GameObject::Create("Wipers")->AddComponent<Animator>();
    bus->wipers = wipers;
    // Makes this bus the current one, the one whose animator receives the triggers.
    GameEvents::GetInstance()->VehicleSelected(bus);
    GameEvents::GetInstance()->VehicleWipersTurnOn(bus);
    EXPECT_TRUE(wipers->GetTrigger("StartWipers"));
    // Turning off must also clear a start trigger that is still pending, so that the animator is
    // left with the stop trigger alone.
    controller->VehicleWipersTunrOff(bus);
    EXPECT_FALSE(wipers->GetTrigger("StartWipers"));
    EXPECT_TRUE(wipers->GetTrigger("StopWipers"));
}

}  // namespace
