/*
 * Checks the lines panel on a small town of four stops and two lines: which line takes the focus,
 * which rows are locked, what the lock notes and buttons offer, and which events the panel raises.
 * A test sets the controller, profile or bus first and then raises VehicleSelected, so that the
 * state is in place when the panel opens. The first focus comes about 0.1 s of engine time later,
 * so time has to run before it can be checked. After that the focus moves by a pressed row or a
 * BusLineFocus event.
 */
#include "busline/LineTestSupport.h"
#include "busline/LinesPanel.h"
#include "busline/UIBusStop.h"
#include "busline/UILine.h"
#include "busline/UITask.h"
#include "persistence/Inapp.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace {

/// Two lines over a depot and three stops: "12" (three stops, level 1) and
/// "N7" (one stop, level 3, needs 50 passenger places, a night line).
class LinesPanelTest : public LineUITest {
protected:
    void SetUp() override {
        LineUITest::SetUp();
        AddStop("Depot", true);
        AddStop("Elm", false);
        AddStop("Oak", false);
        AddStop("Pine", false);
        // Stops are named by their index in the order of the AddStop calls: 0 Depot, 1 Elm, 2 Oak,
        // 3 Pine. A stop added in between would shift the lines and legs below.
        CityLines::Line twelveLine;
        twelveLine.name = "12";
        twelveLine.stops = {1, 2, 3};
        twelveLine.terminal = 0;
        CityLines::Line night;
        night.name = "N7";
        night.stops = {3};
        night.terminal = 0;
        night.levelReq = 3;
        // N7 has two separate requirements, so tests that want the level alone to block it raise
        // the bus to 60 places.
        night.passengersReq = 50;
        night.dayCycle = BusLine::DayCycle::NIGHT;
        stops.lines = {twelveLine, night};
        BakedBusStops legs;
        // Each stop needs its entry before the legs below are attached by index.
        for (const CityLines::Stop& stop : stops.stops)
            legs.stops.push_back({stop.name, 0, {}});
        // The legs close both rounds: 0, 1, 2, 3, 0 for "12" and 0, 3, 0 for "N7", which share the
        // way from Pine back to Depot.
        legs.stops[0].legs.push_back({1, 1000.0f, {0}, {}});
        legs.stops[1].legs.push_back({2, 400.0f, {0}, {}});
        legs.stops[2].legs.push_back({3, 250.0f, {0}, {}});
        legs.stops[3].legs.push_back({0, 800.0f, {0}, {}});
        legs.stops[0].legs.push_back({3, 600.0f, {0}, {}});
        BuildLines(legs);
        // The manager keeps the order of stops.lines, so index 0 is "12" and index 1 is "N7".
        twelve = manager->lines[0].Get();
        nightLine = manager->lines[1].Get();
        panel = &LinePanels::BuildLinesPanel(canvas->transform());
    }

    /// The bus is chosen in the garage: the panel opens and, 0.1 s later,
    /// focuses a line.
    void OpenPanel() {
        GameEvents::GetInstance()->VehicleSelected(game.bus);
        // 0.2 s outlasts the 0.1 s wait, so a line has the focus when this returns.
        engine->RunFor(0.2f);
    }

    UILine& RowOf(const BusLine* line) {
        for (const ObjectPtr<UILine>& row : panel->uiList) {
            if (row && row->busLine == line) return *row;
        }
        // ADD_FAILURE marks the test as failed without leaving the function, so a reference must
        // still be returned.
        ADD_FAILURE() << "no row";
        return *panel->uiList.front();
    }

    BusLine* twelve = nullptr;
    BusLine* nightLine = nullptr;
    LinesPanel* panel = nullptr;
};

TEST_F(LinesPanelTest, OpeningListsTheLinesAndFocusesTheFirstShortlyAfter) {
    // OpenPanel would run past the moment between opening and focus, which is checked here, so the
    // event is raised directly.
    GameEvents::GetInstance()->VehicleSelected(game.bus);
    EXPECT_TRUE(panel->content->activeSelf());
    EXPECT_EQ(panel->busName->text(), "City 12");
    ASSERT_EQ(panel->uiList.size(), 2u);
    EXPECT_EQ(panel->uiList[0]->lineNumber->text(), "12");
    EXPECT_TRUE(panel->uiList[0]->dayIcon->activeSelf());
    EXPECT_FALSE(panel->uiList[0]->nightIcon->activeSelf());
    EXPECT_TRUE(panel->uiList[1]->nightIcon->activeSelf());
    EXPECT_EQ(panel->currentBusLine.Get(), nullptr);
    engine->RunFor(0.2f);
    EXPECT_EQ(panel->currentBusLine.Get(), twelve);
    EXPECT_EQ(RowOf(twelve).LastTrigger(), UILine::kActive);
    EXPECT_TRUE(RowOf(twelve).toggle->isOn());
    // The focused line's stops with their scheduled times, and its destination.
    ASSERT_EQ(panel->uiList2.size(), 3u);
    EXPECT_EQ(panel->uiList2[0]->stopName->text(), "Elm");
    EXPECT_EQ(panel->uiList2[0]->stopTime->text(), "-03:30");
    EXPECT_EQ(panel->uiList2[1]->stopTime->text(), "-04:30");
    // The destination is the last stop served, not the terminal Depot to which the bus returns.
    EXPECT_EQ(panel->lastStopName->text(), "Pine");
    EXPECT_TRUE(panel->startButtons->activeSelf());
    EXPECT_FALSE(panel->endButtons->activeSelf());
    EXPECT_FALSE(panel->levelLocked->activeSelf());
    EXPECT_FALSE(panel->busLocked->activeSelf());
}

TEST_F(LinesPanelTest, ReopeningFocusesTheLineDrivenLast) {
    // The line driven last wins over the first in the list, even though N7's level is not reached
    // here.
    game.controller->currentLine = nightLine;
    game.truck.passengersNumber = 60;
    OpenPanel();
    EXPECT_EQ(panel->currentBusLine.Get(), nightLine);
    EXPECT_EQ(RowOf(twelve).LastTrigger(), UILine::kInactive);
}

TEST_F(LinesPanelTest, ALineAboveTheProfilesLevelSaysWhichLevelItNeeds) {
    game.truck.passengersNumber = 60;
    OpenPanel();
    EXPECT_EQ(RowOf(nightLine).reqLevel->text(), "Level 3");
    EXPECT_TRUE(RowOf(nightLine).isLocked);
    EXPECT_EQ(RowOf(nightLine).LastTrigger(), UILine::kDisabled);
    // A locked row can still be pressed: it takes the focus and goes from kDisabled to
    // kDisabledSelected.
    Press(RowOf(nightLine).gameObject());
    EXPECT_EQ(panel->currentBusLine.Get(), nightLine);
    EXPECT_EQ(RowOf(nightLine).LastTrigger(), UILine::kDisabledSelected);
    EXPECT_EQ(RowOf(twelve).LastTrigger(), UILine::kInactive);
    EXPECT_TRUE(panel->levelLocked->activeSelf());
    EXPECT_EQ(panel->levelName->text(), "you need to be on level 3");
    // The city's level requirement counts too.
    game.city.levelReq = 1;
    // The two requirements add up: 3 for the line and 1 for the city make level 4. With 2000
    // experience the row still asks for it, with 3000 the lock is gone.
    profile.setExperience(2000);
    RowOf(nightLine).Refresh();
    EXPECT_EQ(RowOf(nightLine).reqLevel->text(), "Level 4");
    profile.setExperience(3000);
    RowOf(nightLine).Refresh();
    EXPECT_FALSE(RowOf(nightLine).isLocked);
}

TEST_F(LinesPanelTest, ABusTooSmallForTheLineNamesTheSmallestGarageBusThatFits) {
    SingleTruck small, big, bigger, tied;
    small.vehicletName = "Small";
    small.passengersNumber = 30;
    big.vehicletName = "Big";
    big.passengersNumber = 55;
    big.price = 30000;
    bigger.vehicletName = "Bigger";
    bigger.passengersNumber = 80;
    tied.vehicletName = "Tied";
    tied.passengersNumber = 55;
    // For N7's 50 places Small (30) is out, Bigger (80) fits, Big (55) is closer, and Tied, also
    // 55, does not replace it. The order of the list therefore matters between equals.
    panel->garageBuses = {&small, &bigger, &big, &tied};
    OpenPanel();
    EXPECT_EQ(RowOf(nightLine).reqLevel->text(), "New Bus");
    EXPECT_EQ(RowOf(nightLine).LastTrigger(), UILine::kDisabled);
    GameEvents::GetInstance()->BusLineFocus(nightLine);
    // Neither the level nor the places are enough here, and the bus note is the one shown.
    EXPECT_TRUE(panel->busLocked->activeSelf());
    EXPECT_FALSE(panel->levelLocked->activeSelf());
    EXPECT_EQ(panel->vehicleName->text(), "you need to own <b>Big</b>");
    EXPECT_TRUE(panel->buyButton->activeSelf());
    EXPECT_FALSE(panel->changeVehicleButton->activeSelf());
    EXPECT_EQ(panel->buyVehicleName->text(), "Buy Big");
    EXPECT_EQ(panel->buyVehiclePrice->text(), "30000");
    // Buy asks the garage to open on that bus; once owned, Change bus does.
    std::vector<SingleTruck*> garage;
    EventConnections listen;
    listen.Listen(HudEvents::OnOpenGarageAction, [&](SingleTruck* bus) { garage.push_back(bus); });
    Press(panel->buyButton);
    // Owning the bus does not lift the lock, as the selected bus is still too small; it only swaps
    // Buy for Change bus on the next focus.
    big.unlocked = true;
    GameEvents::GetInstance()->BusLineFocus(nightLine);
    EXPECT_FALSE(panel->buyButton->activeSelf());
    EXPECT_TRUE(panel->changeVehicleButton->activeSelf());
    Press(panel->changeVehicleButton);
    // One request from each button, both for Big.
    EXPECT_EQ(garage, (std::vector<SingleTruck*>{&big, &big}));
    // A line the bus fits names no bus: the buttons ask for nothing.
    GameEvents::GetInstance()->BusLineFocus(twelve);
    // Called directly, without going through the button, so the check covers the method itself.
    panel->BuyBus();
    EXPECT_EQ(garage.size(), 2u);
}

TEST_F(LinesPanelTest, TheTaskRowsTickTheTasksDoneOnTheLine) {
    // The task is stored under the line's busName before the panel opens, so its row finds it done
    // when "12" takes the focus.
    LineTasks::Task(twelve->busName, LineTasks::TaskType::CRASH).Done();
    OpenPanel();
    for (const ObjectPtr<UITask>& row : panel->uiTasks)
        EXPECT_EQ(row->IsTicked(), row->taskType == LineTasks::TaskType::CRASH);
}

TEST_F(LinesPanelTest, TheStartButtonStartsTheFocusedLineAndClosesThePanel) {
    OpenPanel();
    std::vector<BusLine*> selected;
    EventConnections listen;
    listen.Listen(GameEvents::OnBusLineSelected, [&](BusLine* l) { selected.push_back(l); });
    Press(panel->selectLineButton);
    // Comparing the whole list also shows that one press raises the event once.
    EXPECT_EQ(selected, std::vector<BusLine*>{twelve});
    EXPECT_FALSE(panel->content->activeSelf());
}

TEST_F(LinesPanelTest, TheStartButtonOfALockedLineStartsNothing) {
    // 60 places cover the 50 that N7 needs, which leaves the level as its only lock.
    game.truck.passengersNumber = 60;
    OpenPanel();
    std::vector<BusLine*> selected;
    EventConnections listen;
    listen.Listen(GameEvents::OnBusLineSelected, [&](BusLine* l) { selected.push_back(l); });
    Press(RowOf(nightLine).gameObject());
    // If the row were not locked, the checks below would fail for another reason, so the test
    // stops here.
    ASSERT_TRUE(RowOf(nightLine).isLocked);
    Press(panel->selectLineButton);
    EXPECT_TRUE(selected.empty()) << "the level the line needs is not reached";
    EXPECT_TRUE(panel->content->activeSelf()) << "the panel stays open on the lock note";
}

TEST_F(LinesPanelTest, BackGoesToTheGarageAndTheMapButtonLoadsTheMenu) {
    OpenPanel();
    std::vector<Vehicle*> garage;
    EventConnections listen;
    listen.Listen(GameEvents::OnVehicleSelectStart, [&](Vehicle* v) { garage.push_back(v); });
    Press(panel->backButton);
    // The event carries the bus with which the panel was opened.
    EXPECT_EQ(garage, std::vector<Vehicle*>{game.bus});
    EXPECT_FALSE(panel->content->activeSelf());
    panel->SelectMap();
    EXPECT_TRUE(game.controller->showSelectMap) << "the map is asked for";
}

TEST_F(LinesPanelTest, AfterAFinishedLineTheEndButtonsShow) {
    game.controller->currentLine = twelve;
    // The end buttons need both this flag and the focus on the finished line: moving the focus to
    // N7 hides them while the flag stays set.
    game.controller->isReturningToTerminal = true;
    OpenPanel();
    EXPECT_EQ(panel->currentBusLine.Get(), twelve);
    EXPECT_TRUE(panel->endButtons->activeSelf());
    EXPECT_FALSE(panel->startButtons->activeSelf());
    GameEvents::GetInstance()->BusLineFocus(nightLine);
    EXPECT_FALSE(panel->endButtons->activeSelf());
}

TEST_F(LinesPanelTest, SmallestBusForPicksTheFewestPlacesThatAreEnoughFirstOfEquals) {
    SingleTruck a, b, c;
    a.passengersNumber = 40;
    b.passengersNumber = 35;
    c.passengersNumber = 35;
    // For 30 places all three fit; 35 beats 40, and b comes before c. For 36 only a is left, and
    // for 41 none is, which gives null.
    EXPECT_EQ(LinesPanel::SmallestBusFor({&a, &b, &c}, 30), &b);
    EXPECT_EQ(LinesPanel::SmallestBusFor({&a, &b, &c}, 36), &a);
    EXPECT_EQ(LinesPanel::SmallestBusFor({&a, &b, &c}, 41), nullptr);
}

}  // namespace
