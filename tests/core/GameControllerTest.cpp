/*
 * Drives the game controller through bus events, status changes and simulated frames, and checks
 * the clock, satisfaction, coins and HUD requests that follow. The fixture prepares a bus and a
 * line with round numbers but selects neither; tests that need a driven line call Drive first and
 * then set the state under test, as selecting fills satisfaction to the bus's maximum. Time passes
 * only through Frames, at 0.02 s a frame, so frame counts stand for seconds. Results are read from
 * the controller, the shared wallet and logs of raised events.
 */
#include "core/GameController.h"

#include "busline/BusStop.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Time.h"
#include "platform/services/HeadlessMachine.h"
#include "vehicle/BusRider.h"
#include "vehicle/BusTestSupport.h"

namespace {

/// A passenger as the bus counts them.
class SeatedRider : public Component, public BusRider {};

/// The HUD requests the game controller makes, in order.
class HudRequestLog {
public:
    HudRequestLog() {
        const std::pair<Event<>*, const char*> requests[] = {
            {&HudEvents::OnShowPauseAction, "Pause"},
            {&HudEvents::OnShowEndPanelAction, "EndPanel"},
            {&HudEvents::OnShowTimeLostPanelAction, "TimeLost"},
            {&HudEvents::OnShowOnPositionAction, "OnPosition"},
            {&HudEvents::OnHideOnPositionAction, "HideOnPosition"},
            {&HudEvents::OnResetControllersAction, "ResetControllers"},
            {&HudEvents::OnInitHudAction, "InitHud"},
        };
        // The name is copied into each listener under a new name, because the loop's bindings end
        // with the iteration while the listener lives on. It points to a string literal, so the
        // text outlasts the table.
        for (const auto& [event, name] : requests)
            connections_.Listen(*event, [this, request = name] { entries.push_back(request); });
    }

    int Count(const std::string& name) const {
        return static_cast<int>(std::count(entries.begin(), entries.end(), name));
    }
    std::vector<std::string> entries;

private:
    // The listeners write to entries through this object. Being declared last, this member is
    // destroyed before the entries.
    EventConnections connections_;
};

/// A game controller with a bare bus (no physics parts) and a line with a
/// fare and a timetable.
class GameControllerTest : public BusGameTest {
protected:
    void SetUp() override {
        BusGameTest::SetUp();
        // These numbers carry the expected values below: 8 places at a fare of 10 make 80 coins
        // for a stop, 90 is the ceiling for satisfaction, and 210 s is the time the clock is
        // measured against.
        truck.passengersNumber = 8;
        truck.maxSatisfaction = 90;
        GameObject* body = GameObject::Create("Bus");
        bus = body->AddComponent<Vehicle>();
        bus->truckObject = &truck;
        line = MakeLine();
        line->ticketPrice = 10;
        line->secondsTimer = 210;
        line->busName = "12";
    }

    /// A line being driven with `passengers` aboard.
    void Drive(int passengers) {
        SelectBusAndLine(bus, line);
        bus->hasLineSelected = true;
        // The count is set after the selection and has no rider objects behind it, so the recount
        // at the end of boarding replaces it.
        bus->passengersCount = passengers;
    }

    SingleTruck truck;
    Vehicle* bus = nullptr;
    BusLine* line = nullptr;
};

TEST_F(GameControllerTest, StopCoinsLoseOneFarePerWholeTenSecondsLate) {
    struct Case {
        float clockSeconds;
        float margin;
        int coins;
    };
    // The margin is 210 s minus the clock. A late stop loses one fare of 10 for each whole ten
    // seconds, rounded towards zero, so 5 s late costs nothing and 20.5 s costs two fares. Being
    // early adds no coins.
    const Case cases[] = {
        {235.0f, -25.0f, 60},    // 80 − 2 × 10
        {100.0f, 110.0f, 80},    // early: the full fare, positive margin
        {215.0f, -5.0f, 80},     // ⌈−0.5⌉ = 0
        {220.0f, -10.0f, 70},    // ⌈−1⌉ = −1
        {230.5f, -20.5f, 60},    // ⌈−2.05⌉ = −2
        {2000.0f, -1790.0f, 0},  // never below nothing
    };
    // The 80 coins come from the bus's 8 places, not from these 3 passengers.
    Drive(3);
    for (const Case& c : cases) {
        // A fresh log per case keeps earlier stops out of the count of one.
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
    // The console is muted just for the call and switched on again before the check, so later
    // tests keep their output.
    Debug::SetConsoleEnabled(false);
    controller->AddPassangerMoney();
    Debug::SetConsoleEnabled(true);
    EXPECT_TRUE(log.stops.empty());
}

// With a line selected, penalties go to satisfaction: a collision takes 10, and two light tickets
// use up 30, stopping at 0. Without a line they go to the wallet instead: 100 coins for a light
// ticket and 200 for a collision. An empty bus on a line pays neither way.
TEST_F(GameControllerTest, PenaltiesCostSatisfactionWithPassengersAndCoinsWithoutALine) {
    Drive(4);
    controller->satisfaction = 30.0f;
    GameEvents::GetInstance()->VehicleLightTicket(bus);
    GameEvents::GetInstance()->VehicleLightTicket(bus);
    EXPECT_FLOAT_EQ(controller->satisfaction, 0.0f) << "never below 0";

    controller->satisfaction = 50.0f;
    GameEvents::GetInstance()->VehicleCollision(bus);
    EXPECT_FLOAT_EQ(controller->satisfaction, 40.0f);

    bus->passengersCount = 0;
    GameEvents::GetInstance()->VehicleLightTicket(bus);
    GameEvents::GetInstance()->VehicleCollision(bus);
    EXPECT_FLOAT_EQ(controller->satisfaction, 40.0f) << "an empty bus loses nothing";

    OrvPaymentSystem& wallet = OrvPaymentSystem::getInstance();
    // The wallet is shared by the whole process, so the checks compare with its balance at this
    // point rather than with a fixed sum.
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
    // Fifty frames are one second, in which satisfaction gains 0.1.
    Frames(50);
    EXPECT_NEAR(controller->time, 1.0f, 1e-3f);
    EXPECT_NEAR(controller->satisfaction, 80.1f, 1e-3f);

    GameEvents::GetInstance()->PassengersEnterStart();
    Frames(100);
    EXPECT_NEAR(controller->time, 1.0f, 1e-3f) << "doors open: the clock waits";
    EXPECT_NEAR(controller->satisfaction, 80.1f, 1e-3f) << "and so does satisfaction";

    // Boarding ends with a recount of the riders parented to the bus. Without these two the count
    // would drop to 0, and an empty bus recovers no satisfaction.
    for (const char* name : {"Rider1", "Rider2"}) {
        GameObject* rider = GameObject::Create(name);
        rider->transform().SetParent(&bus->transform(), false);
        rider->AddComponent<SeatedRider>();
    }
    GameEvents::GetInstance()->PassengersEnterEnd(line);
    EXPECT_EQ(bus->passengersCount, 2) << "recounted when boarding ends";
    Frames(50);
    EXPECT_NEAR(controller->time, 2.0f, 1e-3f);

    // One second would bring this to 90.09, so the ceiling of 90 has to cut it off.
    controller->satisfaction = 89.99f;
    Frames(50);
    EXPECT_FLOAT_EQ(controller->satisfaction, 90.0f) << "capped at the bus's capacity";

    bus->passengersCount = 0;
    controller->satisfaction = 50.0f;
    Frames(50);
    EXPECT_FLOAT_EQ(controller->satisfaction, 50.0f) << "no recovery on an empty bus";
}

// Resuming restores a time scale of 0.9, not 1; code that turns game time into real time has to
// allow for that.
TEST_F(GameControllerTest, PauseFreezesTheWorldAndResumeRunsAtNinetyPercent) {
    controller->pauseGame();
    EXPECT_EQ(controller->getStatus(), GameController::status::PAUSE);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    controller->unpauseGame();
    EXPECT_EQ(controller->getStatus(), GameController::status::RUNNING);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.9f);
}

TEST_F(GameControllerTest, ApplicationPauseShowsThePauseScreenOnlyWhilePlaying) {
    HudRequestLog hud;
    // The level is still waiting to start here, so the pause from the system must change neither
    // the status nor the HUD. The same call after the change to RUNNING does both.
    Frames(1);
    engine->SendApplicationPause(true);
    EXPECT_EQ(controller->getStatus(), GameController::status::START) << "engine stopped";
    EXPECT_EQ(hud.Count("Pause"), 0);

    controller->changeStatus(GameController::status::RUNNING);
    engine->SendApplicationPause(true);
    EXPECT_EQ(controller->getStatus(), GameController::status::PAUSE);
    EXPECT_EQ(hud.Count("Pause"), 1) << "the HUD is asked for its pause screen";
}

TEST_F(GameControllerTest, LostAndWonLevelsAskTheHudForTheirPanels) {
    HudRequestLog hud;
    controller->changeStatus(GameController::status::LOST_TIME_ELAPSED);
    EXPECT_EQ(controller->getStatus(), GameController::status::LOST_TIME_ELAPSED);
    EXPECT_EQ(hud.Count("TimeLost"), 1);
    EXPECT_EQ(hud.Count("EndPanel"), 0);
    EXPECT_TRUE(controller->engineStopped);
    // The world is frozen with a delay of 0.1 s after the loss; ten frames make 0.2 s, enough to
    // pass it.
    Frames(10);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f) << "frozen 0.1 s behind the panel";

    HeadlessMachine::Requests& machine = *HeadlessMachine::Last();
    // Offers are counted relative to this value, so any made earlier don't matter.
    const int offers = machine.ratingOffers;
    controller->changeStatus(GameController::status::WON);
    EXPECT_EQ(hud.Count("EndPanel"), 1);
    EXPECT_EQ(machine.ratingOffers, offers + 1) << "a won level offers the rating";
}

TEST_F(GameControllerTest, OnPositionMovesToTheNextStopOrWins) {
    Drive(0);
    for (const char* name : {"First", "Second"}) {
        BusStop* stop = GameObject::Create(name)->AddComponent<BusStop>();
        // These are plain positions rather than bus stops, and the wait in ONPOSITION alone moves
        // the line on.
        stop->isBusStop = false;
        line->busStops.push_back(ObjectPtr<BusStop>(stop));
    }
    HudRequestLog hud;
    controller->changeStatus(GameController::status::ONPOSITION);
    EXPECT_EQ(hud.Count("OnPosition"), 1);
    // The wait lasts about 3 s: after 140 frames (2.8 s) the status still holds, after 160 (3.2 s)
    // the next stop is current.
    Frames(140);
    EXPECT_EQ(controller->getStatus(), GameController::status::ONPOSITION);
    Frames(20);
    EXPECT_EQ(controller->getStatus(), GameController::status::RUNNING);
    EXPECT_EQ(line->currentBusStop, 1);
    EXPECT_EQ(hud.Count("HideOnPosition"), 1);

    controller->changeStatus(GameController::status::ONPOSITION);
    // The line now stands at index 1, the last of two stops, so the same wait, covered by 3.4 s,
    // ends in a win.
    Frames(170);
    EXPECT_EQ(controller->getStatus(), GameController::status::WON) << "no stop follows";
    EXPECT_TRUE(controller->won);
}

TEST_F(GameControllerTest, ClearLineResetsTheGameAndAnnouncesTheRestart) {
    // The state is moved away from its starting values first, so each check below shows a real
    // reset.
    Drive(5);
    line->currentBusStop = 2;
    controller->time = 300.0f;
    controller->satisfaction = 12.0f;
    controller->ticketErrors = 2;
    BusEventLog log;
    controller->ClearLine();
    EXPECT_EQ(line->currentBusStop, 0) << "the line is cleared";
    EXPECT_EQ(log.Count("GameRestart"), 1);
    EXPECT_FALSE(controller->isTimeActive);
    EXPECT_FLOAT_EQ(controller->time, 0.0f);
    EXPECT_FLOAT_EQ(controller->satisfaction, 90.0f);
    EXPECT_EQ(controller->ticketErrors, 0);
}

TEST_F(GameControllerTest, SelectingABusMakesItsBodyDynamicUnlessItReturnsToTheTerminal) {
    auto* body = bus->gameObject()->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    // A finished line marks the bus as returning to the terminal, and selecting it then leaves the
    // body kinematic. Selecting a line lifts that, so the same selection makes the body dynamic.
    // The order of the events decides the outcome.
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
    // The profile is compared with the wallet of slot 4 after the change, which shows both that
    // the coins went to the chosen slot and that the profile was told.
    OrvPaymentSystem::getInstance().addCoins(250);
    EXPECT_EQ(profile->coins(), OrvPaymentSystem::getInstance().getCoins(4));
    EXPECT_EQ(ProfileInPlay::Number(), 4) << "persistence reaches the controller";
}

TEST_F(GameControllerTest, RestartGameStartsTheLevelAgain) {
    Drive(3);
    bus->totalPassangers = 7;
    controller->collisionCounter = 2;
    controller->time = 40.0f;
    int resets = 0;
    int trafficRestarts = 0;
    auto token = GameController::OnResetLevel.AddListener([&] { ++resets; });
    auto traffic = GameEvents::OnTrafficRestart.AddListener([&] { ++trafficRestarts; });
    controller->changeStatus(GameController::status::RUNNING);
    controller->restartGame();
    // Both events are static and the listeners hold references to local counters, so they are
    // removed before the test returns; a later reset would otherwise write to variables that no
    // longer exist.
    GameController::OnResetLevel.RemoveListener(token);
    GameEvents::OnTrafficRestart.RemoveListener(traffic);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(trafficRestarts, 1) << "the traffic starts again with the level";
    EXPECT_EQ(controller->getStatus(), GameController::status::START);
    EXPECT_TRUE(controller->engineStopped);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.9f);
    EXPECT_EQ(controller->collisionCounter, 0);
    EXPECT_FLOAT_EQ(controller->time, 0.0f);
    EXPECT_EQ(bus->passengersCount, 0) << "the bus heard the reset";
    EXPECT_EQ(bus->totalPassangers, 0);
}

TEST_F(GameControllerTest, WiperTriggersGoToTheCurrentBus) {
    auto* wipers = GameObject::Create("Wipers")->AddComponent<Animator>();
    bus->wipers = wipers;
    GameEvents::GetInstance()->VehicleSelected(bus);
    GameEvents::GetInstance()->VehicleWipersTurnOn(bus);
    EXPECT_TRUE(wipers->GetTrigger("StartWipers"));
    // Switching off also clears the start trigger, so a start not yet used up by the animator
    // cannot run after the stop.
    controller->VehicleWipersTunrOff(bus);
    EXPECT_FALSE(wipers->GetTrigger("StartWipers"));
    EXPECT_TRUE(wipers->GetTrigger("StopWipers"));
}

}  // namespace
