/*
 * Checks a bus line's timetable, its progress from stop to stop, its level requirement and its map
 * marks. Most tests use the same line of three stops and a terminal, with legs that take 150, 60
 * and 37 seconds and a last one that adds nothing. Progress is driven in two ways, by the
 * `BusStopDone` event and by calling `Next` directly, and the clock moves differently in each.
 */
#include "busline/LineTestSupport.h"

namespace {

class BusLineTest : public LineTest {
protected:
    /// Three stops and a terminal, legs of the given lengths.
    BusLine& ThreeStopLine(const std::vector<float>& legs) {
        // The depot is added first but comes last in the line: `StopOf` gives Elm, Oak and Pine as
        // 0 to 2 and the depot as 3. The first leg runs from the depot to Elm.
        AddStop("Depot", true);
        AddStop("Elm", false, {0, 0, 100});
        AddStop("Oak", false, {0, 0, 200});
        AddStop("Pine", false, {0, 0, 300});
        return BuildLine(legs);
    }
};

TEST_F(BusLineTest, TimetableGivesEachLegItsMinutesAndSecondsAndTheFirstStopAMinuteMore) {
    BusLine& line = ThreeStopLine({1000.0f, 400.0f, 250.0f, 800.0f});
    line.InitLine();
    EXPECT_TRUE(line.isInit);
    // 1000 m at 400 m/min: 2 whole minutes and 30 s; due a minute later.
    EXPECT_EQ(StopOf(line, 0).secondsAdd, 150);
    EXPECT_EQ(line.secondsTimer, 210);
    EXPECT_EQ(line.GetTime(), 210.0f);
    // Exactly 400 m: one minute, no broken minute.
    EXPECT_EQ(StopOf(line, 1).secondsAdd, 60);
    // 250 m at 400 m/min is 37.5 s, and the half second is cut off, not rounded up.
    EXPECT_EQ(StopOf(line, 2).secondsAdd, 37);
    // These are running totals of the legs, 150, then 60 and 37 more, without the extra minute
    // that `secondsTimer` holds.
    EXPECT_EQ(StopOf(line, 0).secondsTime, 150);
    EXPECT_EQ(StopOf(line, 1).secondsTime, 210);
    EXPECT_EQ(StopOf(line, 2).secondsTime, 247);
    EXPECT_TRUE(StopOf(line, 0).isFirst);
    EXPECT_FALSE(StopOf(line, 1).isFirst);
    // The leg into the terminal makes its start the last stop and adds no time.
    EXPECT_TRUE(StopOf(line, 2).isLast);
    EXPECT_FALSE(StopOf(line, 1).isLast);
    EXPECT_EQ(StopOf(line, 3).secondsAdd, 0);
}

TEST_F(BusLineTest, ScheduledTimesOfTheStopsAddTheirLegsToTheFirstArrival) {
    BusLine& line = ThreeStopLine({1000.0f, 400.0f, 250.0f, 800.0f});
    line.InitLine();
    EXPECT_EQ(line.GetTimeForStop(&StopOf(line, 0)), 210.0f);
    EXPECT_EQ(line.GetTimeForStop(&StopOf(line, 1)), 270.0f);
    EXPECT_EQ(line.GetTimeForStop(&StopOf(line, 2)), 307.0f);
    // The leg into the terminal adds no time, so the terminal shares the last stop's 307.
    EXPECT_EQ(line.GetTimeForStop(&StopOf(line, 3)), 307.0f);
    BusStop* elsewhere = GameObject::Create("Elsewhere")->AddComponent<BusStop>();
    // A stop that is not on the line and a null stop both give -1, which cannot be mistaken for a
    // scheduled time.
    EXPECT_EQ(line.GetTimeForStop(elsewhere), -1.0f);
    EXPECT_EQ(line.GetTimeForStop(nullptr), -1.0f);
    EXPECT_EQ(line.GetLastBusStopName(), "Pine");
}

TEST_F(BusLineTest, ServingTheStopsFinishesTheLineAtTheThirdStopNeverAtTheTerminal) {
    BusLine& line = ThreeStopLine({1000.0f, 400.0f, 250.0f, 800.0f});
    std::vector<BusLine*> finished;
    EventConnections listen;
    listen.Listen(GameEvents::OnBusLineFinish, [&](BusLine* l) { finished.push_back(l); });
    Select(line);
    EXPECT_EQ(game.controller->currentBusStop.Get(), &StopOf(line, 0));
    EXPECT_TRUE(StopOf(line, 0).collider->activeSelf());
    EXPECT_FALSE(StopOf(line, 1).collider->activeSelf());

    GameEvents::GetInstance()->BusStopDone(12.0f, 400);
    EXPECT_EQ(line.currentBusStop, 1);
    // Serving the first stop adds the next leg at once: 210 + 60 = 270, the time due at the stop
    // now current.
    EXPECT_EQ(line.secondsTimer, 270);
    EXPECT_EQ(game.controller->currentBusStop.Get(), &StopOf(line, 1));
    EXPECT_FALSE(StopOf(line, 0).collider->activeSelf());
    EXPECT_TRUE(StopOf(line, 1).collider->activeSelf());

    GameEvents::GetInstance()->BusStopDone(-4.0f, 380);
    EXPECT_EQ(line.secondsTimer, 307);
    EXPECT_TRUE(finished.empty());
    GameEvents::GetInstance()->BusStopDone(0.0f, 400);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], &line);
    // The index moves on to the terminal although the line has already finished.
    EXPECT_EQ(line.currentBusStop, 3);
    // Every stop is hidden, the terminal's bay is shown.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(StopOf(line, i).collider->activeSelf()) << i;
    EXPECT_TRUE(StopOf(line, 3).collider->activeSelf());
    // The tallies of the line.
    EXPECT_FLOAT_EQ(manager->early, 12.0f);
    // Positive differences add to `early` and negative ones to `late`, which keeps its sign; the
    // third stop's zero changes neither. The coins are 400 + 380 + 400.
    EXPECT_FLOAT_EQ(manager->late, -4.0f);
    EXPECT_EQ(manager->coins, 1180);
}

TEST_F(BusLineTest, AnotherLinesStopDoneDoesNotMoveTheLine) {
    BusLine& line = ThreeStopLine({1000.0f, 400.0f, 250.0f, 800.0f});
    Select(line);
    // The event names no line, so the controller's current line decides whose stop was served;
    // with none set, this line must stay where it is.
    game.controller->currentLine.Reset();
    GameEvents::GetInstance()->BusStopDone(1.0f, 10);
    EXPECT_EQ(line.currentBusStop, 0);
}

TEST_F(BusLineTest, LevelRequirementAddsTheCitysOnlyWithAGameController) {
    // One leg is enough here, as the level requirement is read without setting up the timetable.
    BusLine& line = ThreeStopLine({100.0f});
    line.levelReq = 2;
    game.city.levelReq = 3;
    EXPECT_EQ(line.LevelReq(), 5);
    GameObject::Destroy(game.controller->gameObject());
    // A frame has to run before the destroyed controller is really gone.
    engine->RunFrames(1, 0.02f);
    EXPECT_EQ(line.LevelReq(), 2);
}

TEST_F(BusLineTest, PositionAndClearAndTheLevelModeSteps) {
    BusLine& line = ThreeStopLine({1000.0f, 400.0f, 250.0f, 800.0f});
    line.InitLine();
    line.Init();
    EXPECT_EQ(line.GetPosition(), glm::vec3(0, 0, 100));
    EXPECT_TRUE(line.Next());
    EXPECT_EQ(line.secondsTimer, 210);  // the first stop's leg is not added again
    EXPECT_TRUE(line.Next());
    // Stepping by hand keeps the clock one leg behind serving: 270 is reached at the third stop
    // here, but already at the second after `BusStopDone`.
    EXPECT_EQ(line.secondsTimer, 270);
    EXPECT_TRUE(line.Next());  // the terminal
    EXPECT_FALSE(line.Next());
    // Past the terminal there is no current stop, and the position falls back to the origin.
    EXPECT_EQ(line.GetPosition(), glm::vec3(0.0f));
    line.Clear();
    EXPECT_EQ(line.currentBusStop, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(StopOf(line, i).collider->activeSelf()) << i;
}

TEST_F(BusLineTest, FocusShowsOnlyTheFocusedLinesMapMarks) {
    AddStop("Depot", true);
    AddStop("Elm", false);
    AddStop("Oak", false);
    BusLine& first = BuildLine({100.0f, 100.0f, 100.0f}, "1");
    // Both stops are fetched before the erase below, which shifts the indices and would make Oak
    // stop 0.
    BusStop& elm = StopOf(first, 0);
    BusStop& oak = StopOf(first, 1);
    // Elm's mark is switched on by hand and Elm then taken off the line, so focusing must hide a
    // mark that is showing as well as show Oak's hidden one.
    elm.mapMark->SetActive(true);
    first.busStops.erase(first.busStops.begin());
    GameEvents::GetInstance()->BusLineFocus(&first);
    EXPECT_FALSE(elm.mapMark->activeSelf());
    EXPECT_TRUE(oak.mapMark->activeSelf());
}

}  // namespace
