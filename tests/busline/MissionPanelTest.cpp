/*
 * Takes the result screen from a finished line to its rewards. Finish writes the run's tallies and
 * then raises BusLineFinish, at which the panel pays the coins and starts to show its rows one by
 * one. On the second page, Tasks settles the experience earned and stores the tasks met, but the
 * profile receives it when the total has counted up or the panel is closed. What a check may
 * expect therefore depends on how much engine time has run.
 */
#include "busline/LineTestSupport.h"
#include "busline/MissionPanel.h"
#include "busline/UITask.h"
#include "persistence/OrvPlayerPrefs.h"

namespace {

/// A finished run of line "12" on the result screen.
class MissionPanelTest : public LineUITest {
protected:
    void SetUp() override {
        LineUITest::SetUp();
        AddStop("Depot", true);
        AddStop("Elm", false);
        line = &BuildLine({400.0f, 400.0f});
        panel = &LinePanels::BuildMissionPanel(canvas->transform());
        // Gives the balance a known start, from which the tests add or take the run's total.
        OrvPaymentSystem::getInstance().addCoins(5000);
    }

    /// The run: tallies as the line left them, then the line finishes.
    void Finish(int passengers, float satisfaction, float early, float late, int fares, int lights,
                int ticketErrors = 0) {
        // The tallies must be set before the event at the end, since the total is worked out and
        // paid while it is raised.
        game.controller->currentLine = line;
        game.bus->totalPassangers = passengers;
        game.controller->satisfaction = satisfaction;
        manager->early = early;
        manager->late = late;
        manager->fares = fares;
        manager->lights = lights;
        manager->ticketErrors = ticketErrors;
        GameEvents::GetInstance()->BusLineFinish(line);
    }

    // A null text reads as empty, so a missing one fails its comparison instead of crashing the
    // test.
    static std::string TextOf(const ObjectPtr<Text>& text) { return text ? text->text() : ""; }
    // Looks at the object's own flag only, so a text on a hidden page can still count as shown.
    static bool Shown(const ObjectPtr<Text>& text) {
        return text && text->gameObject()->activeSelf();
    }
    // Gives null if no row has the type; the tests use the result unchecked, so the type must be
    // on the panel.
    UITask* Row(LineTasks::TaskType type) {
        for (const ObjectPtr<UITask>& row : panel->uiTasks) {
            if (row->taskType == type) return row.Get();
        }
        return nullptr;
    }

    BusLine* line = nullptr;
    MissionPanel* panel = nullptr;
};

TEST_F(MissionPanelTest, TotalIsSatisfactionTicketsAndScheduleLessFines) {
    // 88 + 1,200 + 210 − 200: the example run.
    EXPECT_EQ(MissionPanel::TotalCoins(88, 12, 50.0f, -8.0f, 200, 0), 1298);
    // A net −3.7 s gives −18.5 coins, truncated towards zero.
    EXPECT_EQ(MissionPanel::TotalCoins(0, 0, 0.0f, -3.7f, 0, 0), -18);
    // Each second is worth 5 coins: 3.7 × 5 = 18.5, cut to 18, the mirror of the late case above.
    EXPECT_EQ(MissionPanel::TotalCoins(0, 0, 3.7f, 0.0f, 0, 0), 18);
    // The total may fall below zero: 50 − 100 × 5 − (400 + 200) = −1050.
    EXPECT_EQ(MissionPanel::TotalCoins(50, 0, 0.0f, -100.0f, 400, 200), -1050);
}

TEST_F(MissionPanelTest, CoinsPageCountsUpItsRowsOneAfterTheOtherAndPays) {
    // Held by reference, so it also shows entries added during Finish.
    const std::vector<std::string>& analytics = HeadlessMachine::Last()->analytics;
    int pauses = 0;
    EventConnections listen;
    listen.Listen(HudEvents::OnPauseGameAction, [&] { ++pauses; });
    // Any scale other than 1 would do; it lets the check after Finish see that the panel sets it
    // back.
    Time::SetTimeScale(0.9f);
    Finish(12, 87.6f, 50.0f, -8.0f, 200, 0);

    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(panel->missions->activeSelf());
    // The whole total is paid as the line finishes, while the rows are still hidden.
    EXPECT_EQ(OrvPaymentSystem::getInstance().getCoins(), 5000 + 1298);
    EXPECT_EQ(analytics, std::vector<std::string>{"Game/End/12/1298"});
    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(Shown(panel->delayText));
    EXPECT_FALSE(Shown(panel->totalText));

    engine->RunFor(1.0f);  // the delay row is counting, the fines row not yet
    EXPECT_TRUE(Shown(panel->delayText));
    EXPECT_TRUE(panel->delayCoinIcon->activeSelf());
    EXPECT_FALSE(Shown(panel->finesText));
    // 50 s early less 8 s late leaves 42 s.
    EXPECT_EQ(TextOf(panel->delayText), "00:42");

    engine->RunFor(5.0f);
    EXPECT_EQ(TextOf(panel->delayCoinsText), "210");
    // This text counts the fines, here one, while the coins text beside it gives their sum.
    EXPECT_EQ(TextOf(panel->finesText), "1");
    EXPECT_EQ(TextOf(panel->finesCoinsText), "-200");
    EXPECT_EQ(TextOf(panel->ticketsText), "12");
    EXPECT_EQ(TextOf(panel->ticketsCoinsText), "1200");
    // 87.6 is rounded to 88, and the total is built on the rounded value.
    EXPECT_EQ(TextOf(panel->satisfactionCoinsText), "88");
    EXPECT_EQ(TextOf(panel->totalText), "1298");
    EXPECT_TRUE(panel->totalCoinIcon->activeSelf());
}

TEST_F(MissionPanelTest, ALateRunShowsTheDelayWithAMinusAndTakesCoins) {
    Finish(0, 0.0f, 0.0f, -3.7f, 0, 100);
    engine->RunFor(6.0f);
    // The time is rounded to 4 s, but the coins come from the exact 3.7 s, so they are −18 and not
    // −20.
    EXPECT_EQ(TextOf(panel->delayText), "-00:04");
    EXPECT_EQ(TextOf(panel->delayCoinsText), "-18");
    EXPECT_EQ(TextOf(panel->finesText), "1");
    EXPECT_EQ(TextOf(panel->totalText), "-118");
    // A negative total is taken from the balance.
    EXPECT_EQ(OrvPaymentSystem::getInstance().getCoins(), 5000 - 118);
}

TEST_F(MissionPanelTest, APerfectFirstRunMeetsEveryTaskAndUnlocksTheNextLevel) {
    // Carrying 12 of 12 meets the passenger task; being early, without fines or ticket errors,
    // meets the other three.
    game.controller->lineMaxPassangers = 12;
    int expChanges = 0;
    EventConnections listen;
    listen.Listen(HudEvents::OnExpChange, [&] { ++expChanges; });
    Finish(12, 100.0f, 30.0f, 0.0f, 0, 0);
    engine->RunFor(0.5f);
    Press(panel->tasksButton);
    EXPECT_FALSE(panel->missions->activeSelf());
    EXPECT_TRUE(panel->tasks->activeSelf());
    // 4 × 250 + 150 = 1150.
    EXPECT_EQ(panel->exp, 4 * MissionPanel::kTaskExp + MissionPanel::kLineBonusExp);
    for (const ObjectPtr<UITask>& row : panel->uiTasks) {
        EXPECT_TRUE(row->gameObject()->activeSelf());
        EXPECT_FALSE(row->IsTicked()) << "ticked when its count starts";
        // Tasks are stored when the page opens, ahead of their ticks, so the saved state does not
        // wait for the count.
        EXPECT_TRUE(OrvPlayerPrefs::HasKey(LineTasks::KeyFor(0, "12", row->taskType)));
    }
    // Passengers first, at 0.5 s, then crash, time and ticket a second apart.
    engine->RunFor(0.6f);
    EXPECT_TRUE(Row(LineTasks::TaskType::PASSENGERS)->IsTicked());
    EXPECT_FALSE(Row(LineTasks::TaskType::CRASH)->IsTicked());
    // The bonus counts from 4.5 s, the total from 5.5 s to 6.5 s.
    engine->RunFor(5.0f);
    EXPECT_EQ(Row(LineTasks::TaskType::TICKET)->expText->text(), "250 exp");
    EXPECT_EQ(panel->taskBonusExp->text(), "150 exp");
    EXPECT_EQ(profile.experience(), 0) << "awarded when the total's count ends";
    // This brings the page to 6.6 s, just past the end of the total's count at 6.5 s.
    engine->RunFor(1.0f);
    EXPECT_EQ(panel->taskTotalExp->text(), "1150 exp");
    EXPECT_EQ(profile.experience(), 1150);
    EXPECT_TRUE(panel->unlock->activeSelf());
    EXPECT_EQ(panel->unlockText->text(), "NEW LINE UNLOCKED!");
    EXPECT_EQ(expChanges, 1);

    Press(panel->closeButton);
    EXPECT_FALSE(panel->tasks->activeSelf());
    EXPECT_EQ(HeadlessMachine::Last()->ratingOffers, 1);
}

TEST_F(MissionPanelTest, TasksMetBeforePayNothingAgainOnlyTheLineBonus) {
    for (LineTasks::TaskType type : {LineTasks::TaskType::TIME, LineTasks::TaskType::CRASH,
                                     LineTasks::TaskType::TICKET, LineTasks::TaskType::PASSENGERS})
        LineTasks::Task(line->busName, type).Done();
    // 400 + 150 = 550 does not reach the next level, so no unlock note may appear.
    profile.setExperience(400);
    Finish(0, 100.0f, 30.0f, 0.0f, 0, 0);
    panel->Tasks();
    for (const ObjectPtr<UITask>& row : panel->uiTasks) {
        EXPECT_FALSE(row->gameObject()->activeSelf());
        EXPECT_TRUE(row->IsTicked());
    }
    EXPECT_EQ(panel->exp, 150);
    // With no task rows to count, the bonus and the total are through within 3 s.
    engine->RunFor(3.0f);
    EXPECT_EQ(profile.experience(), 550);
    EXPECT_FALSE(panel->unlock->activeSelf());
}

TEST_F(MissionPanelTest, OnlyTasksMetNowPayAndCrossingALevelShowsTheNote) {
    profile.setExperience(999);
    game.controller->lineMaxPassangers = 5;
    // Late on balance, a collision, a cleared desk, a passenger left behind.
    Finish(4, 60.0f, 0.0f, -10.0f, 200, 0, 1);
    panel->Tasks();
    // The line bonus is paid even when no task is met.
    EXPECT_EQ(panel->exp, 150);
    for (const ObjectPtr<UITask>& row : panel->uiTasks) {
        EXPECT_TRUE(row->gameObject()->activeSelf()) << "not done, so shown";
        EXPECT_FALSE(row->IsTicked());
    }
    engine->RunFor(3.0f);
    // 999 + 150 = 1149 passes the 1000 at which the next level begins.
    EXPECT_EQ(profile.experience(), 1149);
    EXPECT_TRUE(panel->unlock->activeSelf());
}

TEST_F(MissionPanelTest, ClosingBeforeTheCountEndsStillAwardsAndTheNextButtonWorksOnce) {
    game.controller->lineMaxPassangers = 3;
    Finish(3, 100.0f, 0.0f, -1.0f, 0, 0);
    panel->Tasks();
    EXPECT_EQ(panel->exp, 3 * 250 + 150);  // all but the time task
    // The three tasks are stored as done by now, so counting afresh would leave only the bonus of
    // 150; the second call must keep the 900.
    panel->Tasks();
    EXPECT_EQ(panel->exp, 900);
    engine->RunFor(0.3f);
    // At 0.3 s not even the first row has started, so the award can only come from Close.
    panel->Close();
    EXPECT_EQ(profile.experience(), 900);
    // Runs past the time the count would have needed, to show that the experience is not awarded
    // twice.
    engine->RunFor(5.0f);
    EXPECT_EQ(profile.experience(), 900);
}

}  // namespace
