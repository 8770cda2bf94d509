/*
 * Checks the driving HUD's bus-line pieces: the line info with its list of stops, the incident
 * notices, the stop panel, the satisfaction gauge, the experience bar, and the pass that gives
 * plain pictures their frames. A test builds the piece it needs, then raises hub events or writes
 * to the bus, the controller or the profile, and reads back texts, colours and active flags.
 * Pieces are built before the events they should answer. Some changes must show within the event
 * itself, others only after a frame or a stretch of game time, so the frames run between steps are
 * part of what is tested.
 */
#include "busline/ExpValue.h"
#include "busline/HudPanel.h"
#include "busline/HudTheme.h"
#include "busline/LineTestSupport.h"
#include "busline/LinesPanel.h"
#include "busline/Notification.h"
#include "busline/SatisfactionDisplay.h"
#include "busline/UIBusPanel.h"
#include "busline/UIBusStop.h"
#include "busline/UIExp.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/Wheel.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/UIBusButtonAnimation.h"
#include "vehicle/UIButtonFunction.h"

namespace {

/// The driving HUD's bus-line pieces over a depot and three stops.
class HudTest : public LineUITest {
protected:
    // The line gets one figure for each stop added before it. The depot is added first and also
    // serves as the terminal at the end of the line.
    void SetUp() override {
        LineUITest::SetUp();
        AddStop("Depot", true);
        AddStop("Elm", false);
        AddStop("Oak", false);
        AddStop("Pine", false);
        line = &BuildLine({1000.0f, 400.0f, 250.0f, 800.0f});
    }
    BusLine* line = nullptr;
};

TEST_F(HudTest, TheLineInfoNamesTheLineAndItsDestinationAndListsTheNextStops) {
    // The 3 is the number of rows in the stop list, one for each stop after the depot.
    HudPanel& hud = LinePanels::BuildHudPanel(canvas->transform(), 3, nullptr);
    EXPECT_EQ(HudPanel::instance(), &hud);
    Select(*line);
    EXPECT_EQ(hud.lineNumber->text(), "12");
    EXPECT_EQ(hud.lastBusStop->text(), "Pine");
    EXPECT_TRUE(hud.lineInfo->activeSelf());
    EXPECT_FALSE(hud.lineButton->activeSelf());
    EXPECT_FALSE(hud.busStopsList->activeSelf());
    // The list starts closed, and the same button opens and closes it.
    Press(hud.listButton);
    EXPECT_TRUE(hud.busStopsList->activeSelf());
    EXPECT_EQ(hud.busStops[0]->stopName->text(), "Elm");
    EXPECT_EQ(hud.busStops[2]->stopName->text(), "Pine");
    // While driving, each row counts down to its stop (the clock held at 30 s).
    game.controller->isTimeActive = false;
    game.controller->time = 30.0f;
    engine->Frame(0.02f);
    // The minus marks time still to go. At 30 s on the clock, −03:00 means Elm is due at 210 s,
    // and −04:00 puts Oak a minute later, at 270 s.
    EXPECT_EQ(hud.busStops[0]->stopTime->text(), "-03:00");
    EXPECT_EQ(hud.busStops[1]->stopTime->text(), "-04:00");
    Press(hud.listButton);
    EXPECT_FALSE(hud.busStopsList->activeSelf());
}

// With two stops done, only Pine and the return to the depot are ahead, so three rows have two
// entries to show and the third is hidden.
TEST_F(HudTest, NearTheEndTheRowsShowTheLastStopThenTheTerminalThenNothing) {
    HudPanel& hud = LinePanels::BuildHudPanel(canvas->transform(), 3, nullptr);
    Select(*line);
    GameEvents::GetInstance()->BusStopDone(0.0f, 0);
    GameEvents::GetInstance()->BusStopDone(0.0f, 0);
    ASSERT_EQ(line->currentBusStop, 2);
    GameEvents::GetInstance()->PassengersEnterEnd(line);
    EXPECT_EQ(hud.busStops[0]->stopName->text(), "Pine");
    EXPECT_TRUE(hud.busStops[1]->gameObject()->activeSelf());
    EXPECT_EQ(hud.busStops[1]->stopName->text(), "Depot");
    EXPECT_EQ(hud.busStops[1]->stopTime->text(), "");
    // The running frame update refreshes the rows' times, and it must leave the terminal's row
    // blank.
    engine->Frame(0.02f);
    EXPECT_EQ(hud.busStops[1]->stopTime->text(), "") << "the terminal shows no time";
    EXPECT_FALSE(hud.busStops[2]->gameObject()->activeSelf());
    GameEvents::GetInstance()->BusStopDone(0.0f, 0);  // the line finishes
    EXPECT_FALSE(hud.lineInfo->activeSelf());
    EXPECT_TRUE(hud.lineButton->activeSelf());
}

// The line button and the line info are alternatives: choosing a line swaps one for the other, and
// finishing it swaps them back.
TEST_F(HudTest, BeforeTheFirstLineTheLineButtonStandsInForTheLineInfo) {
    HudPanel& hud = LinePanels::BuildHudPanel(canvas->transform(), 3, nullptr);
    EXPECT_TRUE(hud.lineButton->activeSelf());
    EXPECT_FALSE(hud.lineInfo->activeSelf());
    Select(*line);
    EXPECT_FALSE(hud.lineButton->activeSelf());
    EXPECT_TRUE(hud.lineInfo->activeSelf());
}

// The collisions come at 0 s and 2 s, so the notice should end at 5 s. It is checked at 4.9 s,
// when the first collision's three seconds are long over, and at 5.1 s.
TEST_F(HudTest, TwoCollisionsTwoSecondsApartKeepTheNoticeUntilThreeSecondsAfterTheSecond) {
    Notification& notice = LinePanels::BuildNotification(canvas->transform());
    GameEvents::GetInstance()->VehicleCollision(game.bus);
    engine->RunFor(2.0f);
    GameEvents::GetInstance()->VehicleCollision(game.bus);
    engine->RunFor(2.9f);
    EXPECT_TRUE(notice.crashNotification->activeSelf());
    engine->RunFor(0.2f);
    EXPECT_FALSE(notice.crashNotification->activeSelf());
}

TEST_F(HudTest, TheLineButtonReopensTheLinesPanel) {
    LinePanels::Hud hud = LinePanels::BuildHud(canvas->transform());
    std::vector<Vehicle*> selected;
    EventConnections listen;
    listen.Listen(GameEvents::OnVehicleSelected, [&](Vehicle* v) { selected.push_back(v); });
    // Switched on by hand, so the press does not depend on the state the build left the button in.
    hud.hud->lineButton->SetActive(true);
    Press(hud.hud->lineButton);
    // The press announces the controller's current bus as selected, and the lines panel opens in
    // answer.
    EXPECT_EQ(selected, std::vector<Vehicle*>{game.bus});
    EXPECT_TRUE(hud.lines->content->activeSelf());
}

TEST_F(HudTest, NoticesShowForThreeSecondsFromTheLastIncident) {
    Notification& notice = LinePanels::BuildNotification(canvas->transform());
    GameEvents::GetInstance()->VehicleCollision(game.bus);
    EXPECT_TRUE(notice.crashNotification->activeSelf());
    engine->RunFor(2.0f);
    GameEvents::GetInstance()->VehicleCollision(game.bus);
    engine->RunFor(2.5f);
    EXPECT_TRUE(notice.crashNotification->activeSelf()) << "4.5 s after the first";
    // The ticket arrives at 4.5 s, while the crash notice still has half a second to run. Only one
    // notice shows at a time, so the new one replaces it and gets three seconds of its own.
    GameEvents::GetInstance()->VehicleLightTicket(game.bus);
    EXPECT_FALSE(notice.crashNotification->activeSelf());
    EXPECT_TRUE(notice.lightNotification->activeSelf());
    EXPECT_EQ(notice.currentNotification.Get(), notice.lightNotification.Get());
    engine->RunFor(3.1f);
    EXPECT_FALSE(notice.lightNotification->activeSelf());
}

// The panel fits its buttons to the bus that enters the stop, so the doors and the platform are
// added before that event. Of the three door buttons built, the third has no door and stays
// hidden; the kneeling button is hidden because the bus has no movable wheels.
TEST_F(HudTest, TheStopPanelOffersTheBusesDoorsKneelingAndPlatform) {
    UIBusPanel& panel = LinePanels::BuildBusPanel(canvas->transform(), 3);
    // Two doors and a platform; no wheels that kneel.
    for (const char* name : {"Door1", "Door2"})
        game.bus->doors.emplace_back(GameObject::Create(name)->AddComponent<BusDoorPoint>());
    game.bus->platform = GameObject::Create("Platform")->AddComponent<Animator>();
    GameEvents::GetInstance()->VehicleEnterBusStop(game.bus);
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_TRUE(panel.doorBtn[0]->activeSelf());
    EXPECT_TRUE(panel.doorBtn[1]->activeSelf());
    EXPECT_FALSE(panel.doorBtn[2]->activeSelf());
    EXPECT_FALSE(panel.hydraulicBtn->activeSelf());
    EXPECT_TRUE(panel.platformBtn->activeSelf());
    EXPECT_EQ(game.tutorials, std::vector<std::string>{"FirstStop"});

    int cameraChanges = 0;
    EventConnections listen;
    listen.Listen(GameEvents::OnBusStopCamChange, [&] { ++cameraChanges; });
    // Finishing the stop closes the panel at once, but the camera changes back a second later: not
    // yet at 0.9 s, and exactly once by 1.1 s.
    GameEvents::GetInstance()->BusStopDone(0.0f, 0);
    EXPECT_FALSE(panel.IsOpen());
    engine->RunFor(0.9f);
    EXPECT_EQ(cameraChanges, 0);
    engine->RunFor(0.2f);
    EXPECT_EQ(cameraChanges, 1);
}

TEST_F(HudTest, TheStopPanelsButtonsPressThroughTheirFunctionsAndLightWhileOn) {
    UIBusPanel& panel = LinePanels::BuildBusPanel(canvas->transform(), 3);
    for (const char* name : {"Door1", "Door2"})
        game.bus->doors.emplace_back(GameObject::Create(name)->AddComponent<BusDoorPoint>());
    // One movable wheel is enough for the panel to offer the kneeling button.
    game.bus->movableWheels.emplace_back(GameObject::Create("Wheel")->AddComponent<Wheel>());
    GameEvents::GetInstance()->VehicleEnterBusStop(game.bus);
    std::vector<std::pair<UIButtonFunction::BusAction, int>> pressed;
    EventConnections listen;
    listen.Listen(
        HudEvents::OnUIBusButtonAction,
        [&](UIButtonFunction::BusAction action, int door) { pressed.emplace_back(action, door); });
    // A button, the action it should send and the door number that goes with it: 1 is the second
    // door, and −1 stands for no door.
    struct Case {
        ObjectPtr<GameObject> button;
        UIButtonFunction::BusAction sent;
        int door;
    };
    using Action = UIButtonFunction::BusAction;
    const Case cases[] = {
        {panel.doorBtn[1], Action::DOOROPEN, 1},
        {panel.hydraulicBtn, Action::SUSPENSION, -1},
    };
    for (const Case& c : cases) {
        // Cleared for each button, so the comparison below covers this press alone and also fails
        // if the action is sent twice.
        pressed.clear();
        auto* look = c.button->GetComponent<UIBusButtonAnimation>();
        ASSERT_NE(look, nullptr) << c.button->name;
        EXPECT_FALSE(look->outline->IsEnabled()) << "off at first";
        EXPECT_EQ(look->sprite->color, look->inactiveIconColor);
        Press(c.button);
        EXPECT_EQ(pressed, (std::vector<std::pair<Action, int>>{{c.sent, c.door}}))
            << c.button->name;
        EXPECT_TRUE(look->outline->IsEnabled()) << c.button->name << " lit while on";
        EXPECT_EQ(look->sprite->color, look->activeIconColor);
        // The bus refused (this bare bus does nothing): the panel sets the
        // toggle back without notice, and the button shows it.
        engine->RunFor(0.05f);
        // 0.05 s is enough for the panel to compare the toggle with the bus, whose door and
        // suspension never moved.
        EXPECT_FALSE(c.button->GetComponent<Toggle>()->isOn());
        EXPECT_FALSE(look->outline->IsEnabled()) << c.button->name;
        EXPECT_EQ(look->sprite->color, look->inactiveIconColor);
    }
}

// The borders belong to the band below: 66 is still the middle colour and 33 already the lowest.
// 66.6 is in the top band and reads 67, as the text is rounded to the nearest whole number.
TEST_F(HudTest, SatisfactionGaugeBandsAndFreezesAtTheEnd) {
    SatisfactionDisplay& gauge = LinePanels::BuildSatisfactionDisplay(canvas->transform());
    Select(*line);
    EXPECT_EQ(gauge.value->text(), "0");
    EXPECT_EQ(gauge.slider->fillAmount(), 1.0f);
    const struct {
        float satisfaction;
        glm::vec4 colour;
        const char* text;
    } cases[] = {
        {100.0f, gauge.col_1, "100"}, {66.6f, gauge.col_1, "67"}, {66.0f, gauge.col_2, "66"},
        {34.0f, gauge.col_2, "34"},   {33.0f, gauge.col_3, "33"}, {0.0f, gauge.col_3, "0"},
    };
    for (const auto& c : cases) {
        game.controller->satisfaction = c.satisfaction;
        engine->Frame(0.02f);
        EXPECT_EQ(gauge.slider->color, c.colour) << c.satisfaction;
        EXPECT_EQ(gauge.value->text(), c.text);
    }
    // A gauge that still followed the controller would show 80 after this frame; once the line has
    // finished it must stay at 0.
    game.controller->satisfaction = 80.0f;
    GameEvents::GetInstance()->BusLineFinish(line);
    engine->Frame(0.02f);
    EXPECT_EQ(gauge.value->text(), "0");
}

// 1640 points are one full level of 1000 and 640 towards the next, so the label reads level 2.
TEST_F(HudTest, ExperienceShowsLevelAndPointsAndMovesOnAnAward) {
    profile.setExperience(1640);
    ExpValue& exp = LinePanels::BuildExpValue(canvas->transform());
    EXPECT_EQ(exp.expLevel->text(), "2");
    EXPECT_EQ(exp.expCurrentValue->text(), "640/1000");
    // The fill is the part still missing, so it shrinks as points come in: 640 of 1000 leaves
    // 0.36.
    EXPECT_FLOAT_EQ(exp.fill->fillAmount(), 1.0f - 0.64f);
    profile.setExperience(1900);
    HudEvents::GetInstance()->ExpChanged();
    EXPECT_EQ(exp.expCurrentValue->text(), "900/1000");
    // The text jumps to the new points at once, while the bar glides from 0.36 to 0.1 and the
    // level label swells and settles back. 0.26 s catches both on the way; a second later they are
    // at rest.
    engine->RunFor(0.26f);
    EXPECT_GT(exp.expLevel->transform().LocalScale().x, 1.0f);
    EXPECT_LT(exp.fill->fillAmount(), 0.36f);
    engine->RunFor(1.0f);
    EXPECT_FLOAT_EQ(exp.fill->fillAmount(), 1.0f - 0.9f);
    EXPECT_FLOAT_EQ(exp.expLevel->transform().LocalScale().x, 1.0f);

    // The menu's own experience display, built after the award. No frame has run yet, so its bar
    // is still full while its texts are already right.
    UIExp& menu = LinePanels::BuildUIExp(canvas->transform());
    EXPECT_EQ(menu.levelText->text(), "2");
    EXPECT_EQ(menu.fromText->text(), "900/1000");
    EXPECT_EQ(menu.fill->fillAmount(), 1.0f);
}

TEST_F(HudTest, PlainPicturesTakeTheHudsFramesAndColouredOrSpritedOnesKeepTheirs) {
    GameObject* root = GameObject::Create("Hud");
    // Makes a picture with no sprite and no colour set, so whatever a test adds afterwards is all
    // that sets it apart.
    const auto picture = [root](const char* name, glm::vec2 size) {
        GameObject* object = GameObject::Create(name, root->transform());
        object->AddComponent<RectTransform>()->sizeDelta = size;
        return object->AddComponent<Image>();
    };
    // Page and panel are both plain images that differ only in name and size, yet the page must
    // become a see-through veil and the panel a sliced frame.
    Image* page = picture("Page", {1280.0f, 720.0f});
    Image* panel = picture("Panel", {300.0f, 80.0f});
    Image* button = picture("Button", {180.0f, 70.0f});
    button->gameObject()->AddComponent<Button>();
    Image* gauge = picture("Gauge", {200.0f, 20.0f});
    // Set before the theme runs: a filled image gets the bar sprite and must keep its type, or it
    // would stop working as a gauge.
    gauge->type = Image::Type::Filled;
    Image* coin = picture("Coin", {90.0f, 45.0f});
    coin->sprite = "coin_1";
    Image* red = picture("Red", {40.0f, 40.0f});
    red->color = {1.0f, 0.0f, 0.0f, 1.0f};
    HudTheme::Apply(root->transform());
    const glm::vec4 white(1.0f);
    // A page veils the city in a colour; the rest take the game's frames.
    EXPECT_TRUE(page->sprite.empty());
    EXPECT_LT(page->color.w, 1.0f) << "a page lets the city show through";
    EXPECT_EQ(panel->sprite, "panel");
    EXPECT_EQ(panel->type, Image::Type::Sliced);
    EXPECT_EQ(button->sprite, "button");
    EXPECT_EQ(gauge->sprite, "bar_fill");
    EXPECT_EQ(gauge->type, Image::Type::Filled) << "a gauge still fills";
    EXPECT_GT(gauge->color.x, gauge->color.z) << "gauges are amber";
    EXPECT_EQ(coin->sprite, "coin_1");
    EXPECT_EQ(coin->color, white) << "a sprite keeps its own look";
    EXPECT_EQ(red->color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(red->sprite.empty());
    // Pictures added later are themed on the next pass, and a pass changes
    // nothing already themed.
    const glm::vec4 veil = page->color;
    Image* row = picture("Row", {280.0f, 60.0f});
    // The second pass meets the new row along with pictures already themed. It must frame the row
    // and leave the page's veil as it was, which a pass that tinted again would change.
    HudTheme::Apply(root->transform());
    EXPECT_EQ(row->sprite, "panel");
    EXPECT_EQ(panel->sprite, "panel");
    EXPECT_EQ(page->color, veil);
}

}  // namespace
