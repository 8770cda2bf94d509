// The HUD controller as the game controller and the player use it: the
// timer's colours, the passenger counter, the pause panel and what it opens
// (settings, keys, restart, menu), the level's warning and end panels.
#include <cmath>

#include "busline/ConfirmPanel.h"
#include "busline/GameUIController.h"
#include "busline/HudInstruments.h"
#include "busline/HudPanels.h"
#include "busline/HudSettingsPanel.h"
#include "busline/InfoPanel.h"
#include "busline/LevelHudPanels.h"
#include "busline/LineTestSupport.h"
#include "busline/PauseMenu.h"
#include "busline/StarAnimation.h"
#include "busline/TimeDisplay.h"
#include "persistence/GameSettings.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace {

/// The HUD controller with its panels, the level's panels and the
/// instruments, on the test's canvas, over a depot and two stops.
class GameUIControllerTest : public LineUITest {
protected:
    // The stops come before the line, which gets one figure for each of them. The level's panels
    // and the instruments are built last because both take the HUD controller that
    // HudPanels::Build returns.
    void SetUp() override {
        LineUITest::SetUp();
        GameSettings::ResetInstance();
        AddStop("Depot", true);
        AddStop("Elm", false);
        AddStop("Oak", false);
        line = &BuildLine({1000.0f, 400.0f, 250.0f});
        parts = HudPanels::Build(canvas->transform());
        hud = parts.controller;
        LevelHudPanels::Build(canvas->transform(), *hud);
        instruments = HudInstruments::Build(canvas->transform(), *hud);
        engine->Frame(0.02f);
    }
    // Pausing sets the global time scale to 0 and some tests end with the pause still on, so
    // running speed is put back here or the next test's clock would stand still.
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        LineUITest::TearDown();
        GameSettings::ResetInstance();
    }
    GameController::status Status() const { return game.controller->getStatus(); }
    // The animated counter. The similarly named passangersCount holds the plain number, which
    // changes at once.
    std::string Shown() const { return hud->passangersUICount->text(); }

    BusLine* line = nullptr;
    HudPanels::Parts parts;
    GameUIController* hud = nullptr;
    HudInstruments::Parts instruments;
};

// Lateness is shown by colour alone, so the text drops the minus: −75.4 s reads 01:15. At −0.4 s
// the text is 00:00 but must still be red, which means the colour has to come from the seconds
// themselves and not from the rounded text.
TEST_F(GameUIControllerTest, TheTimerIsGreenFromZeroUpAndRedWithoutItsSignBelow) {
    struct Case {
        float seconds;
        const char* text;
        bool late;
    };
    const Case cases[] = {{0.0f, "00:00", false},
                          {65.0f, "01:05", false},
                          {-5.0f, "00:05", true},
                          {-75.4f, "01:15", true},
                          {-0.4f, "00:00", true}};
    for (const Case& c : cases) {
        HudEvents::GetInstance()->SetTimer(c.seconds);
        EXPECT_EQ(hud->uiTimer->text(), c.text) << c.seconds;
        const glm::vec4 expected =
            c.late ? GameUIController::kLateTimerColour : GameUIController::kTimerColour;
        EXPECT_EQ(hud->uiTimer->color, expected) << c.seconds;
    }
}

TEST_F(GameUIControllerTest, TheCounterCountsUpOverASecondFromOneStopsPassengersFewer) {
    // As the level mode's stops do: the bus takes them on, the HUD counts.
    game.truck.passengersNumber = 8;
    // The count-up starts one stop's passengers short of the new total: 20 − 8 = 12.
    game.controller->AddPassanger(20);
    EXPECT_EQ(hud->passangersCount->text(), "20") << "the plain count at once";
    EXPECT_EQ(Shown(), "12");
    engine->RunFor(0.5f);
    // An even count would be near 16 after half a second. The wide bounds only ask that it has
    // moved on from the start and has not yet arrived.
    const int halfway = std::stoi(Shown());
    EXPECT_GT(halfway, 13);
    EXPECT_LT(halfway, 20);
    // 0.5 + 0.8 = 1.3 s in total, past the one-second count.
    engine->RunFor(0.8f);
    EXPECT_EQ(Shown(), "20");
    // Fewer aboard than a stop brings: it counts from nobody, never below.
    game.bus->passengersCount = 0;
    // Here 3 − 8 would be −5, so the count starts from 0 instead.
    game.controller->AddPassanger(3);
    EXPECT_EQ(Shown(), "0");
    engine->RunFor(1.2f);
    EXPECT_EQ(Shown(), "3");
    game.bus->passengersCount = 0;
    HudEvents::GetInstance()->UpdatePassangersCount(0);
    EXPECT_EQ(Shown(), "0");
    EXPECT_EQ(hud->passangersCount->text(), "0");
}

// The riders are written into the bus's field without an event, so the HUD has to notice the
// change in its own frame update. A rise is counted up over a second, hence the 1.2 s run; a fall
// shows on the next frame.
TEST_F(GameUIControllerTest, InTheBusGameTheCounterFollowsTheRiders) {
    game.bus->passengersCount = 6;
    engine->RunFor(1.2f);
    EXPECT_EQ(Shown(), "6");
    game.bus->passengersCount = 2;
    engine->Frame(0.02f);
    EXPECT_EQ(Shown(), "2") << "people getting off show at once";
    EXPECT_EQ(hud->passangersCount->text(), "2");
}

TEST_F(GameUIControllerTest, ThePausePanelShowsWhileTheGameIsPausedWhoeverPausedIt) {
    game.controller->changeStatus(GameController::status::RUNNING);
    // Through the buttons the panel opens and closes within the press itself, so no frame is
    // needed before the checks.
    Press(ObjectPtr<Button>(parts.pauseButton));
    EXPECT_EQ(Status(), GameController::status::PAUSE);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(hud->pausePanel->activeSelf());
    Press(parts.pause->resumeButton);
    EXPECT_EQ(Status(), GameController::status::RUNNING);
    EXPECT_FLOAT_EQ(Time::TimeScale(), GameController::kRunningTimeScale);
    EXPECT_FALSE(hud->pausePanel->activeSelf());
    // The Esc key pauses the game controller itself; the panel follows.
    game.controller->pauseGame();
    // Nothing tells the HUD about this pause, so it takes one frame to see the controller's
    // status. That frame must do its work even though the time scale is 0.
    engine->Frame(0.02f);
    EXPECT_TRUE(hud->pausePanel->activeSelf());
    Press(parts.pause->settingsButton);
    EXPECT_TRUE(hud->settingsPanel->activeSelf());
    EXPECT_FALSE(hud->pausePanel->activeSelf());
    // Resumes behind the HUD's back while the settings, not the pause panel, are open; both must
    // be gone after the next frame.
    game.controller->unpauseGame();
    engine->Frame(0.02f);
    EXPECT_FALSE(hud->settingsPanel->activeSelf()) << "what the pause opened goes with it";
    EXPECT_FALSE(hud->pausePanel->activeSelf());
}

// The options button depends on whether anything listens to OnShowOptionsAction. The first half
// runs without a listener, the second adds one and opens the settings again, which is when the
// button is looked at afresh.
TEST_F(GameUIControllerTest, TheSettingsChooseTheUnitsAndLeadBackToThePause) {
    HudEvents::GetInstance()->ShowPause();
    Press(parts.pause->settingsButton);
    engine->Frame(0.02f);
    EXPECT_FALSE(parts.settings->optionsButton->gameObject()->activeSelf())
        << "no options popup answers";
    // The toggle is looked up by its path in the panel's hierarchy, so renaming Card, Units or Mph
    // breaks this test.
    GameObject* mph = hud->settingsPanel->transform().Find("Card/Units/Mph")->gameObject();
    EXPECT_TRUE(ui->Click(*mph));
    EXPECT_EQ(GameSettings::GetInstance().GetMetrics(), GameSettings::kImperial);
    EXPECT_TRUE(mph->GetComponent<Toggle>()->isOn());
    Press(parts.settings->backButton);
    EXPECT_FALSE(hud->settingsPanel->activeSelf());
    EXPECT_TRUE(hud->pausePanel->activeSelf());
    // With an options popup to open, the button is there and asks for it.
    int asked = 0;
    EventConnections listen;
    listen.Listen(HudEvents::OnShowOptionsAction, [&] { ++asked; });
    Press(parts.pause->settingsButton);
    Press(parts.settings->optionsButton);
    EXPECT_EQ(asked, 1);
}

// Answering no closes only the question: the line is kept and the game stays paused. Answering yes
// clears the line once, announces the current bus as selected, which opens the lines panel, and
// sets the game running with the pause and confirm panels closed.
TEST_F(GameUIControllerTest, RestartIsAskedFirstAndStartsTheLineAgainFromTheLinesPanel) {
    Select(*line);
    game.controller->changeStatus(GameController::status::RUNNING);
    std::vector<Vehicle*> selected;
    EventConnections listen;
    // Attached after the line was chosen, so the list holds only selections made from here on.
    listen.Listen(GameEvents::OnVehicleSelected, [&](Vehicle* v) { selected.push_back(v); });
    HudEvents::GetInstance()->ShowPause();
    Press(parts.pause->restartButton);
    ASSERT_TRUE(hud->confirmPanel->activeSelf());
    EXPECT_EQ(parts.confirm->question->text(), PauseMenu::kRestartQuestion);
    Press(parts.confirm->noButton);
    EXPECT_FALSE(hud->confirmPanel->activeSelf());
    EXPECT_EQ(game.linesCleared, 0);
    EXPECT_EQ(Status(), GameController::status::PAUSE);
    Press(parts.pause->restartButton);
    Press(parts.confirm->yesButton);
    EXPECT_EQ(game.linesCleared, 1);
    EXPECT_EQ(selected, std::vector<Vehicle*>{game.bus}) << "the lines panel opens";
    EXPECT_EQ(Status(), GameController::status::RUNNING);
    EXPECT_FALSE(hud->pausePanel->activeSelf());
    EXPECT_FALSE(hud->confirmPanel->activeSelf());
}

// The menu button appears only if something listens to OnGoToMenuAction at the moment the pause
// opens. That is why the pause is hidden and shown again once the listener is in place. The
// request goes out after the yes, not on the first press.
TEST_F(GameUIControllerTest, TheMenuButtonShowsOnlyWhenTheMenuCanBeReachedAndAsksFirst) {
    HudEvents::GetInstance()->ShowPause();
    EXPECT_FALSE(parts.pause->menuButton->gameObject()->activeSelf());
    hud->HidePause();
    int asked = 0;
    EventConnections listen;
    listen.Listen(HudEvents::OnGoToMenuAction, [&] { ++asked; });
    HudEvents::GetInstance()->ShowPause();
    ASSERT_TRUE(parts.pause->menuButton->gameObject()->activeSelf());
    Press(parts.pause->menuButton);
    EXPECT_EQ(parts.confirm->question->text(), PauseMenu::kMenuQuestion);
    EXPECT_EQ(asked, 0);
    Press(parts.confirm->yesButton);
    EXPECT_EQ(asked, 1);
}

TEST_F(GameUIControllerTest, TheKeysAreListedInTheInfoPanel) {
    HudEvents::GetInstance()->ShowPause();
    Press(parts.pause->keysButton);
    ASSERT_TRUE(hud->infoPanel->activeSelf());
    EXPECT_EQ(parts.info->title->text(), "Keys");
    // Only one entry is searched for, so other keys can be added to the list without touching this
    // test.
    EXPECT_NE(parts.info->message->text().find("Esc / Start: pause or resume"), std::string::npos);
    Press(parts.info->okButton);
    EXPECT_FALSE(hud->infoPanel->activeSelf());
    EXPECT_TRUE(hud->pausePanel->activeSelf());
}

TEST_F(GameUIControllerTest, TheRedLightWarningShowsForTwoSeconds) {
    HudEvents::GetInstance()->ShowRedLight();
    EXPECT_TRUE(hud->redLight->activeSelf());
    engine->RunFor(1.0f);
    HudEvents::GetInstance()->ShowRedLight();
    engine->RunFor(1.9f);
    EXPECT_TRUE(hud->redLight->activeSelf()) << "a second warning starts the two seconds again";
    engine->RunFor(0.3f);
    EXPECT_FALSE(hud->redLight->activeSelf());
}

TEST_F(GameUIControllerTest, TheLevelsPanelsShowWhatTheGameControllerAsksAndCarryOn) {
    // The end panel takes its title from this flag when it opens, so the flag is set before the
    // event.
    game.controller->won = true;
    HudEvents::GetInstance()->ShowEndPanel();
    EXPECT_TRUE(hud->endPanel->activeSelf());
    EXPECT_EQ(hud->endTitle->text(), "Level complete");
    HudEvents::GetInstance()->ShowCollisionLostPanel(2);
    EXPECT_EQ(hud->collisionsText->text(), "Collisions forgiven so far: 2");
    // The panel's first button, found by its path in the hierarchy; pressing it carries the level
    // on.
    Transform* carryOn = hud->lostCollisionPanel->transform().Find("Card/First");
    ASSERT_NE(carryOn, nullptr);
    Press(ObjectPtr<GameObject>(carryOn->gameObject()));
    EXPECT_FALSE(hud->lostCollisionPanel->activeSelf());
    // The controller keeps its own count: the 2 sent with the event only fills the text.
    EXPECT_EQ(game.controller->collisionCounter, 1);
    EXPECT_EQ(Status(), GameController::status::RUNNING);
    // A restart sets the HUD up again: panels closed, every star lit.
    hud->starAnimations[1]->Play();
    engine->RunFor(1.0f);
    // Play leaves the star dark, which gives InitHud something to restore.
    EXPECT_FALSE(hud->starAnimations[1]->IsLit());
    HudEvents::GetInstance()->InitHud();
    EXPECT_FALSE(hud->endPanel->activeSelf());
    EXPECT_TRUE(hud->starsWrapper->activeSelf());
    for (const ObjectPtr<StarAnimation>& star : hud->starAnimations)
        EXPECT_TRUE(star->IsLit());
}

TEST_F(GameUIControllerTest, TheLineTimerRunsDownTheLegAndHurriesInItsLastTenSeconds) {
    TimeDisplay& timer = *instruments.timer;
    EXPECT_FALSE(timer.panel->activeSelf()) << "no line, no timer";
    Select(*line);
    // Stops the controller's clock, so the times written below stay exactly as set while frames
    // run.
    game.controller->isTimeActive = false;
    engine->Frame(0.02f);
    engine->Frame(0.02f);
    ASSERT_TRUE(timer.panel->activeSelf());
    const float leg = line->GetTime();
    // Half the leg is tested next and must leave more than ten seconds, or the timer would already
    // be hurrying; a leg over 20 s ensures that.
    ASSERT_GT(leg, 20.0f);
    game.controller->time = leg * 0.5f;
    engine->Frame(0.02f);
    EXPECT_NEAR(timer.slider->fillAmount(), 0.5f, 0.01f);
    EXPECT_EQ(timer.slider->color, timer.col_1);
    // With 8 s left the timer is in its last ten seconds: the second colour, a full bar instead of
    // a share of the leg, and the remaining time as text.
    game.controller->time = leg - 8.0f;
    engine->Frame(0.02f);
    EXPECT_EQ(timer.slider->color, timer.col_2);
    EXPECT_EQ(timer.slider->fillAmount(), 1.0f);
    EXPECT_EQ(timer.timer->text(), "00:08");
    game.controller->time = leg + 5.0f;
    engine->Frame(0.02f);
    // Past the end this timer keeps the minus sign, unlike the HUD's main timer, which shows
    // lateness by colour.
    EXPECT_EQ(timer.timer->text(), "-00:05");
}

}  // namespace
