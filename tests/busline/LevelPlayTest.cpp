/*
 * Drives a bare bus in small steps through trigger gates into a parking bay and checks what the
 * level play reports. The base fixture turns events into plain members (gate names, parkings, star
 * rows, results, end panels), which the tests read after stepping frames. The derived fixture adds
 * a registered course prefab, two levels and a LevelPlay, so the game controller's status runs
 * from START through RUNNING and ONPOSITION to WON, or to a lost status. Positions and frame
 * counts decide the outcomes, so the sizes in the helpers and the distances in the tests depend on
 * each other.
 */
#include <algorithm>

#include "busline/LevelCheckpoint.h"
#include "busline/LevelFinish.h"
#include "busline/LevelPlay.h"
#include "busline/TruckCheckpoint.h"
#include "core/Levels.h"
#include "core/Modes.h"
#include "core/Obstacle.h"
#include "core/SingleLevel.h"
#include "core/SingleMode.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/math/Rotations.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Time.h"
#include "vehicle/BusTestSupport.h"

namespace {

using Status = GameController::status;

// Length of a gate along its own z: one at z = 20 reaches from 19 to 21. Keep it well above
// DriveTo's 0.2 m step, or a stop sensor could jump over the trigger between two frames.
constexpr float kGateDepth = 2.0f;

/// A course built by the test: gates along +z (or where a case puts them),
/// a bay at its end, a cone, and the level's referee; the bus is a bare
/// body with the two stop sensors of a 12 m bus and six "Check" points.
class LevelPlayTest : public BusGameTest {
protected:
    void SetUp() override {
        BusGameTest::SetUp();
        // These two events belong to their classes and outlive a test, so listeners left by an
        // earlier one are dropped first. Clearing after the Listen calls would remove the
        // fixture's own listeners too.
        LevelCheckpoint::OnLevelCheckpointTriggerEnter.Clear();
        LevelFinish::OnParkingCompleted.Clear();
        connections.Listen(LevelCheckpoint::OnLevelCheckpointTriggerEnter,
                           [this](GameObject* gate) { passed.push_back(gate->name); });
        connections.Listen(LevelFinish::OnParkingCompleted, [this] { parkings += 1; });
        connections.Listen(HudEvents::OnSetStarsAction,
                           [this](int stars) { starRow.push_back(stars); });
        connections.Listen(HudEvents::OnLevelResultAction, [this](int stars, int score, bool) {
            results.push_back({stars, score});
        });
        connections.Listen(HudEvents::OnShowEndPanelAction, [this] { endPanels += 1; });
    }

    // `place` is the gate's rank in the driving order, counted from 1, and also ends its name, so
    // `passed` can be compared with "Gate1". The gate is added to `gates` as a raw pointer; a test
    // that destroys gates and builds new ones has to clear that list.
    GameObject* Gate(int place, glm::vec3 at, float yawDegrees = 0.0f, int visible = 3) {
        GameObject* gate = GameObject::Create("Gate" + std::to_string(place));
        gate->transform().SetPositionAndRotation(at, Rotations::Euler(0.0f, yawDegrees, 0.0f));
        auto* box = gate->AddComponent<BoxCollider>();
        box->SetSize({8.0f, 4.0f, kGateDepth});
        box->SetTrigger(true);
        auto* checkpoint = gate->AddComponent<LevelCheckpoint>();
        checkpoint->checkpointPostion = place;
        checkpoint->visibleCheckpoints = visible;
        gates.push_back(checkpoint);
        return gate;
    }

    // The box is 16 m long and 4 m wide. Centred on z = 60 it reaches from 52 to 68, while a bus
    // standing there has its points between 54.5 and 65.5 and 1.2 m to either side, so all of them
    // fit.
    LevelFinish* Bay(glm::vec3 at) {
        GameObject* bay = GameObject::Create("Bay");
        bay->transform().SetPosition(at);
        auto* box = bay->AddComponent<BoxCollider>();
        box->SetSize({4.0f, 4.0f, 16.0f});
        box->SetTrigger(true);
        return bay->AddComponent<LevelFinish>();
    }

    /// The bus, facing +z (or -z), its middle at `at`.
    GameObject* Bus(glm::vec3 at, bool facingBack = false) {
        GameObject* bus = GameObject::Create("Bus");
        bus->transform().SetPositionAndRotation(
            at, Rotations::Euler(0.0f, facingBack ? 180.0f : 0.0f, 0.0f));
        auto* body = bus->AddComponent<Rigidbody>();
        // A kinematic body without gravity stays where the test puts it, which keeps the distances
        // in the cases exact.
        body->SetKinematic(true);
        body->SetUseGravity(false);
        // One sensor sits 4.5 m ahead of the middle and one 4.5 m behind. For a gate at z = 20 the
        // front one touches the trigger once the middle is at 14.3, and the rear one is clear of
        // it after 25.7, so driving to 30 takes the bus wholly through.
        for (float z : {4.5f, -4.5f}) {
            GameObject* sensor = GameObject::Create("Sensor", bus->transform());
            sensor->transform().SetLocalPosition({0.0f, 1.0f, z});
            auto* box = sensor->AddComponent<BoxCollider>();
            box->SetSize(glm::vec3(0.4f, 1.0f, 0.4f));
            box->SetTrigger(true);
            sensor->AddComponent<TruckCheckpoint>();
        }
        // Two columns of three points make the 6 that the tests expect in the bay's counter;
        // changing either list changes those expectations.
        for (float x : {-1.2f, 1.2f}) {
            for (float z : {-5.5f, 0.0f, 5.5f}) {
                GameObject* point = GameObject::Create("Check", bus->transform());
                point->tag = LevelFinish::kCheckTag;
                point->transform().SetLocalPosition({x, 0.5f, z});
                auto* box = point->AddComponent<BoxCollider>();
                box->SetSize(glm::vec3(0.2f));
                box->SetTrigger(true);
            }
        }
        return bus;
    }

    /// Moves `bus` in steps of 0.2 m to `z` (its middle), a frame a step.
    void DriveTo(GameObject* bus, float z) {
        // The step carries the direction, so the product in the loop condition is positive while
        // distance remains, either way: from 60 to 0 it starts as -60 * -0.2 = 12. Rounding can
        // carry the bus up to one step past `z`. If it already stands there, only the closing
        // frame runs.
        const float step = z > bus->transform().Position().z ? 0.2f : -0.2f;
        while ((z - bus->transform().Position().z) * step > 0.0f) {
            bus->transform().Translate({0.0f, 0.0f, step}, Space::World);
            engine->Frame(kStep);
        }
        engine->Frame(kStep);
    }

    // Entries follow the order in which the gates were created, so index 0 is the gate built
    // first.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const LevelCheckpoint* gate : gates)
            shown.push_back(gate->IsShown());
        return shown;
    }

    std::vector<LevelCheckpoint*> gates;
    std::vector<std::string> passed;
    int parkings = 0;
    std::vector<int> starRow;
    std::vector<std::pair<int, int>> results;
    int endPanels = 0;
    EventConnections connections;
};

// Each case gets new gates, because a gate keeps its own count of gates passed and would carry it
// into the next case. In the second case the bus starts at 28 with its rear sensor at 23.5,
// already beyond gate 1's end at 21, so only gate 2 is driven through, and it must not count.
TEST_F(LevelPlayTest, GatesCountOnlyInOrderAndDrivenForwardThrough) {
    struct Case {
        const char* what;
        float fromZ, toZ;
        bool facingBack;
        std::vector<std::string> passed;
    };
    // Gates 1 and 2 face +z at z = 20 and 40.
    const Case cases[] = {
        {"forward through both", 0.0f, 60.0f, false, {"Gate1", "Gate2"}},
        {"starting past gate 1: gate 2 is out of order", 28.0f, 60.0f, false, {}},
        {"driven nose first the wrong way", 60.0f, 0.0f, true, {}},
        {"reversed through facing the right way", 60.0f, 0.0f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gate(1, {0.0f, 1.0f, 20.0f});
        Gate(2, {0.0f, 1.0f, 40.0f});
        GameObject* bus = Bus({0.0f, 0.0f, c.fromZ}, c.facingBack);
        Frames(2);
        // Drops whatever was reported while the bus was being placed, so that only the drive is
        // compared.
        passed.clear();
        DriveTo(bus, c.toZ);
        EXPECT_EQ(passed, c.passed);
        GameObject::Destroy(bus);
        for (LevelCheckpoint* gate : gates)
            GameObject::Destroy(gate->gameObject());
        gates.clear();
        Frames(2);
    }
}

TEST_F(LevelPlayTest, TheNextThreeGatesAreShownAndARestartShowsTheFirstAgain) {
    for (int place = 1; place <= 5; ++place)
        Gate(place, {0.0f, 1.0f, 20.0f * place});
    GameObject* bus = Bus({0.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false, false}));
    // At 30 the front sensor is at 34.5, short of gate 2, which starts at 39. Exactly one gate has
    // been passed, and the window of three moves from gates 1-3 to gates 2-4.
    DriveTo(bus, 30.0f);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true, true, false}));
    EXPECT_EQ(gates[4]->checkPointCounter, 1) << "every gate counts the gates passed";

    // No frame runs between the reset and the checks, so the gates have to restore themselves
    // inside the event call.
    GameController::OnResetLevel.Invoke();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(gates[0]->checkPointCounter, 0);
}

TEST_F(LevelPlayTest, TheBayCompletesOnlyWithEveryGatePassedAndTheBusStillInside) {
    struct Case {
        const char* what;
        bool throughTheGate;
        float leaveAfterSeconds;  // < 0: stays
        int parkings;
    };
    const Case cases[] = {
        {"every gate passed, parked", true, -1.0f, 1},
        {"gate missed", false, -1.0f, 0},
        {"left within the 3 s", true, 2.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The gate stands beside the way when it is to be missed.
        Gate(1, {c.throughTheGate ? 0.0f : 30.0f, 1.0f, 20.0f});
        LevelFinish* bay = Bay({0.0f, 0.0f, 60.0f});
        GameObject* bus = Bus({0.0f, 0.0f, 0.0f});
        Frames(2);
        parkings = 0;
        DriveTo(bus, 60.0f);
        EXPECT_EQ(bay->vehiclePointsCounter, 6) << "all six points inside";
        if (c.leaveAfterSeconds >= 0.0f) {
            // Turns seconds of game time into frames: a frame advances the game clock by kStep
            // times the running time scale. The bus then has to move only a little over 2.5 m
            // before its front points leave the bay, which ends the wait before its 3 s are up.
            Frames(static_cast<int>(c.leaveAfterSeconds /
                                    (kStep * GameController::kRunningTimeScale)));
            DriveTo(bus, 70.0f);
            // At 70 the points are at 64.5, 70 and 75.5, so the rear pair is still in the bay. The
            // count is therefore below 6 but need not be 0.
            EXPECT_LT(bay->vehiclePointsCounter, 6);
        }
        // Waits on so that a parking reported late, or a second time, would still show in the
        // count.
        Frames(250);
        EXPECT_EQ(parkings, c.parkings);
        GameObject::Destroy(bus);
        GameObject::Destroy(bay->gameObject());
        for (LevelCheckpoint* gate : gates)
            GameObject::Destroy(gate->gameObject());
        // The pointers refer to destroyed gates from here on; left in the list, they would be used
        // again by the next case's clean-up.
        gates.clear();
        Frames(2);
    }
}

TEST_F(LevelPlayTest, ARestartEmptiesTheBayEvenThoughTheBusLeavesItUncounted) {
    LevelFinish* bay = Bay({0.0f, 0.0f, 0.0f});
    GameObject* bus = Bus({0.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(bay->vehiclePointsCounter, 6);
    GameController::OnResetLevel.Invoke();
    // The reset has already set the count to zero while the six points were still inside. Moving
    // the bus away now makes them leave, and those exits must not push the count to -6, or the
    // return below would end at 0 instead of 6.
    bus->transform().SetPosition({0.0f, 0.0f, -100.0f});
    Frames(2);
    EXPECT_EQ(bay->vehiclePointsCounter, 0) << "not below nothing";
    bus->transform().SetPosition({0.0f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(bay->vehiclePointsCounter, 6);
}

TEST_F(LevelPlayTest, LevelNumbersRunInGroupsOfEightAndStarsFollowTheTargetTimes) {
    SingleLevel level;
    // Places run from 1 to 8 and start again: 9 gives 1 and 12 gives 4. The multiples 8 and 16 are
    // the edge cases, since a plain remainder would give 0 for them.
    for (auto [number, place] : {std::pair{16, 8}, {9, 1}, {8, 8}, {1, 1}, {12, 4}}) {
        level.number = number;
        EXPECT_EQ(level.levelNumber(), place) << "level " << number;
    }
    level.targetTime = 30;
    level.targetTime2 = 45;
    level.targetTime3 = 60;
    // A target time still earns its stars when met exactly: 30.0 s gives three, 30.5 s gives two.
    // Beyond the third target, as at 60.1 s, none are left.
    for (auto [seconds, stars] :
         {std::pair{12.0f, 3}, {30.0f, 3}, {30.5f, 2}, {45.0f, 2}, {59.9f, 1}, {60.1f, 0}})
        EXPECT_EQ(level.StarsForTime(seconds), stars) << seconds << " s";
}

/// A two-level mode whose courses are a gate and a bay on the road, played
/// through the referee and the game controller's status machine.
class LevelRunTest : public LevelPlayTest {
protected:
    // The prefab has to be registered and the vehicle selected before Begin, which builds the
    // course. `levels` owns the level objects and `mode` holds plain pointers to them, so both
    // must stay alive together. Level 2 starts locked so that a win can be seen to open it.
    void SetUp() override {
        LevelPlayTest::SetUp();
        for (int number : {1, 2}) {
            auto& level = levels.emplace_back(std::make_unique<SingleLevel>());
            level->number = number;
            level->targetTime = 20;
            level->targetTime2 = 30;
            level->targetTime3 = 40;
            level->isUnlocked = number == 1;
            mode.levels.push_back(level.get());
        }
        // Runs once for each course built, so `gates` grows with every further course and its
        // front stays the gate of the first.
        Resources::RegisterPrefab("Levels/", [this](std::string_view, Transform*) {
            GameObject* root = GameObject::Create("Course");
            GameObject* start = GameObject::Create(LevelPlay::kStartName, root->transform());
            start->transform().SetPosition({0.0f, 0.0f, -10.0f});
            Gate(1, {0.0f, 1.0f, 20.0f})->transform().SetParent(&root->transform());
            Bay({0.0f, 0.0f, 60.0f})->transform().SetParent(&root->transform());
            GameObject* cone = GameObject::Create("Cone", root->transform());
            // At x = 6 the cone stands clear of the bus, whose points reach only 1.2 m from the
            // middle. Driving never knocks it over; the restart test displaces it by hand.
            cone->transform().SetPosition({6.0f, 0.5f, 30.0f});
            cone->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.5f));
            cone->AddComponent<Rigidbody>();
            cone->AddComponent<Obstacle>();
            // Has to match the number of gates built above, here one.
            Levels::levelCheckCheckpoints = 1;
            return root;
        });
        busObject = Bus({0.0f, 0.0f, -10.0f});
        vehicle = busObject->AddComponent<Vehicle>();
        GameEvents::GetInstance()->VehicleSelected(vehicle);
        GameObject* levelsObject = GameObject::Create(Levels::kObjectName);
        levelsObject->AddComponent<Levels>();
        play = levelsObject->AddComponent<LevelPlay>();
        Modes::currentMode = &mode;
        ASSERT_TRUE(play->Begin(*levels[0]));
        Frames(2);
        // Set again after the level has begun, so that DriveTo alone moves the bus and physics
        // does not.
        busObject->GetComponent<Rigidbody>()->SetKinematic(true);
    }

    /// Plays the level to the bay, taking `seconds` on the level clock.
    void Finish(float seconds) {
        // At 58 the points lie between 52.5 and 63.5, inside the bay's 52 to 68. The first wait of
        // 3.2 s just outlasts the 3 s of parking and leads to ONPOSITION; the second leads to WON.
        // A failed ASSERT here leaves only this helper, and the calling test goes on.
        controller->changeStatus(Status::RUNNING);
        DriveTo(busObject, 58.0f);
        ASSERT_EQ(controller->gameCheckpoints, 1);
        Frames(static_cast<int>(3.2f / (kStep * GameController::kRunningTimeScale)));
        ASSERT_EQ(controller->getStatus(), Status::ONPOSITION);
        // The clock stands from here on.
        controller->time = seconds;
        Frames(static_cast<int>(3.2f / (kStep * GameController::kRunningTimeScale)));
        ASSERT_EQ(controller->getStatus(), Status::WON);
        // Leaves the won state running for a while, so that a result recorded more than once would
        // show up in `results`.
        Frames(20);
    }

    /// Back to the start.
    void Restart() {
        // Finish computes its frame counts from the running time scale, so that scale has to be in
        // force again before the next run.
        Time::SetTimeScale(GameController::kRunningTimeScale);
        controller->restartGame();
        Frames(2);
        busObject->GetComponent<Rigidbody>()->SetKinematic(true);
    }

    std::vector<std::unique_ptr<SingleLevel>> levels;
    SingleMode mode;
    GameObject* busObject = nullptr;
    Vehicle* vehicle = nullptr;
    LevelPlay* play = nullptr;
};

TEST_F(LevelRunTest, AWinStoresItsStarsScoreBadgesAndTheNextLevelOnceAndNeverLowersThem) {
    EXPECT_FALSE(levels[1]->unlocked());
    Finish(18.0f);
    ASSERT_EQ(results.size(), 1u) << "recorded once, however long the end panel shows";
    EXPECT_EQ(results[0].first, 3);
    EXPECT_EQ(levels[0]->stars(), 3);
    EXPECT_EQ(OrvPlayerPrefs::GetInt("level_1_stars"), 3);
    // 18 s is within the first target of 20 s, hence three stars. The 22 equals the seconds left
    // to the last target, 40 - 18, which makes 1220 points.
    EXPECT_EQ(levels[0]->highscore(), 1000 + 10 * 22);
    EXPECT_TRUE(levels[0]->speedBadge());
    EXPECT_TRUE(levels[0]->cleanBadge());
    EXPECT_TRUE(levels[1]->unlocked()) << "the next level of the mode opens";
    EXPECT_EQ(mode.getActiveStars(), 3);

    Restart();
    EXPECT_EQ(controller->getStatus(), Status::START);
    // 35 s lies between the second target of 30 s and the third of 40 s, so this run earns one
    // star. The new result is reported, but the stored stars and high score keep the better run.
    Finish(35.0f);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].first, 1) << "a slow run earns one star";
    EXPECT_EQ(levels[0]->stars(), 3) << "and leaves the three stored";
    EXPECT_EQ(levels[0]->highscore(), 1000 + 10 * 22);
}

TEST_F(LevelRunTest, TheRestartPutsTheBusAndTheKnockedConeBackAndCountsTheGatesAgain) {
    controller->changeStatus(Status::RUNNING);
    DriveTo(busObject, 30.0f);
    EXPECT_EQ(controller->gameCheckpoints, 1);
    Obstacle* cone = play->course->GetComponentInChildren<Obstacle>();
    ASSERT_NE(cone, nullptr);
    Rigidbody* coneBody = cone->GetComponent<Rigidbody>();
    // Moves, tips and pushes the cone, so the restart has to undo position, rotation and velocity.
    cone->transform().SetPositionAndRotation({9.0f, 0.3f, 33.0f},
                                             Rotations::Euler(80.0f, 20.0f, 0.0f));
    coneBody->SetVelocity({3.0f, 0.0f, 1.0f});

    controller->restartGame();
    // The cone must be back as soon as restartGame returns, whereas the bus is checked after one
    // more frame.
    EXPECT_EQ(cone->transform().Position(), glm::vec3(6.0f, 0.5f, 30.0f));
    EXPECT_EQ(coneBody->Velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(cone->CompareTag(Obstacle::kTag));
    Frames(1);
    EXPECT_NEAR(busObject->transform().Position().z, -10.0f, 1e-4f) << "at the start";
    EXPECT_EQ(controller->gameCheckpoints, 0);
    EXPECT_TRUE(gates.front()->IsShown());
}

TEST_F(LevelRunTest, TheStarRowShowsTheStarsStillToWinAndTheTimeRunsOut) {
    controller->changeStatus(Status::RUNNING);
    Frames(1);
    // The clock is set just past each target of 20, 30 and 40 s, with a frame each time for the
    // game to notice. Together with the 3 from the first frame this gives four entries, so the row
    // is reported once per change and not on every frame.
    for (float seconds : {21.0f, 31.0f, 41.0f}) {
        controller->time = seconds;
        Frames(1);
    }
    EXPECT_EQ(starRow, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(controller->getStatus(), Status::LOST_TIME_ELAPSED);
    EXPECT_EQ(endPanels, 0) << "the time-lost panel, which may give 10 s more";
}

TEST_F(LevelRunTest, TheExamShowsNoStarsStoresNoneAndEndsALostTimeForGood) {
    // The same 18 s would earn three stars in the ordinary mode, so the zeros below come from the
    // difficulty alone.
    mode.difficulty = Modes::ModeTypes::EXAM;
    Finish(18.0f);
    EXPECT_TRUE(starRow.empty());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].first, 0);
    EXPECT_EQ(levels[0]->stars(), 0);
    EXPECT_TRUE(levels[1]->unlocked()) << "passing the exam opens the next one";

    Restart();
    // Forgets panels shown after the win, so the 1 below belongs to the lost run. The same 41 s
    // shows no end panel outside the exam.
    endPanels = 0;
    controller->changeStatus(Status::RUNNING);
    controller->time = 41.0f;
    Frames(1);
    EXPECT_EQ(controller->getStatus(), Status::LOST_TIME_ELAPSED);
    EXPECT_EQ(endPanels, 1) << "the end panel of a lost exam";
    EXPECT_TRUE(starRow.empty());
}

TEST_F(LevelRunTest, AKnockLosesTheLevelAndTheNextLevelBuildsItsCourse) {
    controller->changeStatus(Status::RUNNING);
    GameEvents::GetInstance()->VehicleCollision(vehicle);
    EXPECT_EQ(controller->getStatus(), Status::LOST_COLLISION);

    // Kept only for comparing addresses; the old course may be gone after nextLevel, so this
    // pointer must not be dereferenced.
    GameObject* first = play->course.Get();
    controller->nextLevel();
    EXPECT_EQ(Modes::currentLevel, levels[1].get());
    EXPECT_EQ(play->level, levels[1].get());
    EXPECT_NE(play->course.Get(), first);
    EXPECT_EQ(controller->getStatus(), Status::START);
    // Lets any removal of the old course finish, then checks that `course` still refers to a
    // living object, the new one.
    Frames(2);
    EXPECT_EQ(play->course.Get() != nullptr, true);
}

}  // namespace
