/*
 * Checks what a bus stop does as a line is played: placing passengers when shown, releasing them
 * when hidden, and adjusting its map mark and bay. Each test builds the same short line, most then
 * select it or raise game events, and the results are read from the stop, its mark and the
 * passenger pool. The pool has to be filled before the line is selected, because showing the first
 * stop takes its passengers at that moment.
 */
#include "busline/BusStopMark.h"
#include "busline/LineTestSupport.h"
#include "busline/TerminalStopMark.h"
#include "platform/physics/BoxCollider.h"

namespace {

class BusStopTest : public LineTest {
protected:
    // The depot is added first but ends up last in the line: StopOf gives Elm at 0, Oak at 1 and
    // the depot at 2. The three numbers are the leg lengths.
    BusLine& TwoStopLine() {
        AddStop("Depot", true);
        AddStop("Elm", false, {10, 0, 50});
        AddStop("Oak", false, {10, 0, 150});
        return BuildLine({400.0f, 400.0f, 400.0f});
    }
    // Counts objects that are switched on, not passengers flagged as active; the two differ while
    // a stop is still filling. Empty references are skipped.
    static int ActiveObjects(const BusStop& stop) {
        int active = 0;
        for (const ObjectPtr<BusNPC>& passenger : stop.npcs) {
            if (passenger && passenger->gameObject()->activeSelf()) ++active;
        }
        return active;
    }
};

TEST_F(BusStopTest, ShownStopPlacesFivePassengersWhoAppearOneByOne) {
    FillPool(8);
    BusLine& line = TwoStopLine();
    Select(line);
    BusStop& elm = StopOf(line, 0);
    ASSERT_EQ(elm.npcs.size(), 5u);
    EXPECT_EQ(game.controller->lineMaxPassangers, 5);
    EXPECT_TRUE(elm.mapMark->activeSelf());
    EXPECT_EQ(elm.collider->GetComponent<BusStopMark>()->busStop.Get(), &elm);
    for (std::size_t i = 0; i < 5; ++i) {
        BusNPC* passenger = elm.npcs[i].Get();
        // All five are flagged at once, while their objects are still hidden and appear bit by bit
        // below.
        EXPECT_TRUE(passenger->isActive() && passenger->isInUse());
        EXPECT_FALSE(passenger->isInBus || passenger->isEntering());
        EXPECT_EQ(passenger->transform().Position(), elm.spawnPoints[i]->transform().Position());
    }
    EXPECT_EQ(ActiveObjects(elm), 0);
    // One is visible after 0.3 s, two after 0.5 s and all five after 1.5 s.
    engine->RunFor(0.3f);
    EXPECT_EQ(ActiveObjects(elm), 1);
    engine->RunFor(0.2f);
    EXPECT_EQ(ActiveObjects(elm), 2);
    engine->RunFor(1.0f);
    EXPECT_EQ(ActiveObjects(elm), 5);
}

TEST_F(BusStopTest, TheLastStopBeforeTheTerminalGetsNoPassengers) {
    FillPool(8);
    BusLine& line = TwoStopLine();
    Select(line);
    pool[0]->isInBus = true;
    // Finishes Elm, which brings up Oak, the last stop before the terminal.
    GameEvents::GetInstance()->BusStopDone(0.0f, 0);
    BusStop& oak = StopOf(line, 1);
    EXPECT_TRUE(oak.isLast);
    EXPECT_TRUE(oak.collider->activeSelf());
    EXPECT_TRUE(oak.npcs.empty());
    // Still the five from Elm, since Oak adds nobody.
    EXPECT_EQ(game.controller->lineMaxPassangers, 5);
}

TEST_F(BusStopTest, HidingReleasesThoseNotInTheBusAndForgetsThem) {
    FillPool(5);
    BusLine& line = TwoStopLine();
    Select(line);
    BusStop& elm = StopOf(line, 0);
    engine->RunFor(1.2f);
    // Turns one of the five into a rider, whom Hide must leave in use.
    pool[1]->isInBus = true;
    elm.Hide();
    EXPECT_TRUE(elm.npcs.empty());
    EXPECT_FALSE(elm.collider->activeSelf());
    EXPECT_FALSE(elm.mapMark->activeSelf());
    EXPECT_EQ(elm.collider->GetComponent<BusStopMark>()->busStop.Get(), nullptr);
    EXPECT_TRUE(pool[1]->IsInUse);
    for (int i : {0, 2, 3, 4}) {
        EXPECT_FALSE(pool[static_cast<std::size_t>(i)]->IsInUse) << i;
        EXPECT_EQ(pool[static_cast<std::size_t>(i)]->transform().Position(), glm::vec3(0.0f));
    }
    // Released passengers wait at the next stop; hiding the first stop again
    // leaves them there.
    StopOf(line, 1).isLast = false;
    StopOf(line, 1).Show();
    // Four of the pool of five are free, as the rider is still in use.
    ASSERT_EQ(StopOf(line, 1).npcs.size(), 4u);
    // Elm's list is already empty, so a second Hide has nobody to release, even though the same
    // characters now wait at Oak.
    elm.Hide();
    EXPECT_TRUE(pool[0]->IsInUse);
}

TEST_F(BusStopTest, LevelModeSpawnAndStopSpawnFlagTheAssignedPassengers) {
    FillPool(5);
    BusLine& line = TwoStopLine();
    Select(line);
    line.StopSpawn();
    // StopSpawn clears the active flag but keeps the passengers assigned, so Spawn can bring the
    // same ones back.
    EXPECT_FALSE(pool[0]->_isActive);
    line.Spawn();
    EXPECT_TRUE(pool[0]->_isActive);
    EXPECT_TRUE(pool[4]->IsInUse);
}

TEST_F(BusStopTest, TheTerminalIsItsMarksStopFromTheStartAndHidesOnRestart) {
    BusLine& line = TwoStopLine();
    BusStop& depot = StopOf(line, 2);
    auto* mark = depot.collider->GetComponent<TerminalStopMark>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->busStop.Get(), &depot);
    EXPECT_EQ(depot.mapMark.Get(), nullptr);
    depot.ShowTerminal();
    EXPECT_TRUE(depot.collider->activeSelf());
    GameEvents::GetInstance()->GameRestart();
    EXPECT_FALSE(depot.collider->activeSelf());
}

TEST_F(BusStopTest, TheMapMarkShrinksWhileALineIsDrivenAndComesBackAtSelection) {
    BusLine& line = TwoStopLine();
    BusStop& elm = StopOf(line, 0);
    // Different from the driving size of 2, so shrinking and restoring can be told apart.
    elm.mapMark->transform().SetLocalScale(glm::vec3(6.0f));
    // The first selection stores the mark's size; the second one further down restores it.
    GameEvents::GetInstance()->VehicleSelected(game.bus);
    EXPECT_EQ(elm.initScale, glm::vec3(6.0f));
    Select(line);
    EXPECT_EQ(elm.mapMark->transform().LocalScale(), glm::vec3(2.0f));
    GameEvents::GetInstance()->VehicleSelected(game.bus);
    EXPECT_EQ(elm.mapMark->transform().LocalScale(), glm::vec3(6.0f));
}

TEST_F(BusStopTest, BaysTakeTheShapeOfTheSelectedBusModel) {
    BusLine& line = TwoStopLine();
    BusStop& elm = StopOf(line, 0);
    auto* mark = elm.collider->GetComponent<BusStopMark>();
    // The order matters: model 9 has no shape of its own and keeps that of the row before it,
    // model 4.
    const struct {
        int model;
        float top, bottom;
        glm::vec3 middle, trigger;
    } cases[] = {
        {1, 1.923695f, -12.77873f, {1.5f, 1, 1}, {5.5f, 4, 1.7f}},
        {2, 0.0f, -11.91414f, {1, 1, 1}, {4.5f, 4, 1.7f}},
        {4, 2.93994f, -14.91193f, {2, 1, 1}, {6.5f, 4, 1.7f}},
        {9, 2.93994f, -14.91193f, {2, 1, 1}, {6.5f, 4, 1.7f}},  // unchanged
    };
    for (const auto& c : cases) {
        game.truck.num = c.model;
        // Switching the bay off and on makes it take the shape of the current model; changing the
        // number alone is not relied on.
        elm.collider->SetActive(false);
        elm.collider->SetActive(true);
        EXPECT_EQ(mark->top->transform().LocalPosition(), glm::vec3(c.top, 0, 0)) << c.model;
        EXPECT_EQ(mark->bottom->transform().LocalPosition(), glm::vec3(c.bottom, 0, 0));
        EXPECT_EQ(mark->middle->transform().LocalScale(), c.middle);
        EXPECT_EQ(mark->collider->Size(), c.trigger);
    }
}

TEST_F(BusStopTest, LegsToOtherStopsComeFromTheBake) {
    BusLine& line = TwoStopLine();
    BusStop& depot = StopOf(line, 2);
    EXPECT_EQ(depot.GetDistance(&StopOf(line, 0)), 400.0f);
    EXPECT_EQ(depot.GetPoints(&StopOf(line, 0)).size(), 1u);
    // No leg from the depot to Oak was baked, which gives a distance of 0 and no points instead of
    // an error.
    EXPECT_EQ(depot.GetDistance(&StopOf(line, 1)), 0.0f);
    EXPECT_TRUE(depot.GetPoints(&StopOf(line, 1)).empty());
}

}  // namespace
