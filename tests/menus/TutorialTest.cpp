// Tutorial hints: shown once in their chain's order, reset from the options,
// pausing the game as their data says, dropped when the bus drives off
// before it stops, clicks passed through to the highlighted control, and
// the line from a highlighted rectangle to the popup.
#include <gtest/gtest.h>

#include "menus/TutorialManager.h"
#include "menus/TutorialTrigger.h"
#include "menus/UITutorialPopup.h"
#include "platform/input/Input.h"
#include "platform/render/VectorLine.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"

namespace {

// Builds a hint with one dotted rectangle tied to the right edge. On the 1280 wide test screen it
// spans x 980 to 1260 and y 20 to 120. An empty next id ends the chain.
TutorialData Hint(const std::string& id, const std::string& next) {
    TutorialData d;
    d.id = id;
    d.nextTutorialId = next;
    d.tutorialText = "Hint " + id;
    d.popupSize = {400.0f, 150.0f};
    TutorialData::RectData r;
    r.bottomLeftAnchorX = 1.0f;
    r.bottomLeftOffset = {-300.0f, 20.0f};
    r.topRightAnchorX = 1.0f;
    r.topRightOffset = {-20.0f, 120.0f};
    r.lineType = TutorialData::LineType::Dotted;
    d.rects.push_back(r);
    return d;
}

class TutorialTest : public TempDataDirTest {
protected:
    void SetUp() override {
        TempDataDirTest::SetUp();
        Input::SetScreen({1280.0f, 720.0f}, 96.0f);
        SceneManager::CreateScene("Tutorial");
        engine.AddSystem(std::make_unique<UIEventSystem>());
        GameObject* holder = GameObject::Create("TutorialManager");
        manager = holder->AddComponent<TutorialManager>();
        // A leads to B, and Paused stands alone. The two lines below reach Paused by its index, so
        // it has to stay third.
        manager->dataList = {Hint("A", "B"), Hint("B", ""), Hint("Paused", "")};
        manager->dataList[2].pauseGame = true;
        manager->dataList[2].pauseDelayTime = 1.5f;
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        popup = UITutorialPopup::Build(*canvas);
        // Gives the manager and the popup one frame to start before a test asks for a hint.
        engine.Frame(0.02f);
    }
    void TearDown() override {
        // The scale is process-wide; a test that fails while its hint holds the game would leave
        // it at 0.
        Time::SetTimeScale(1.0f);
        TempDataDirTest::TearDown();
    }
    // An empty text stands for no hint, so tests can compare ids without a null check.
    std::string Shown() const { return popup->Current() ? popup->Current()->id : ""; }

    Engine engine;
    TutorialManager* manager = nullptr;
    GameObject* canvas = nullptr;
    UITutorialPopup* popup = nullptr;
};

TEST_F(TutorialTest, AChainShowsInOrderOnceAndAgainAfterAReset) {
    TutorialManager::ShowTutorialPopup("A");
    EXPECT_EQ(Shown(), "A");
    // The mark is written as soon as the hint shows, before it is dismissed.
    EXPECT_TRUE(SettingsStore::HasKey("A"));
    // This point is far outside the rectangle at the lower right, so the click just moves the
    // chain on.
    popup->Click({10.0f, 700.0f});
    EXPECT_EQ(Shown(), "B");
    popup->Click({10.0f, 700.0f});
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // Seen: starting it again shows nothing.
    TutorialManager::ShowTutorialPopup("A");
    EXPECT_EQ(Shown(), "");
    TutorialManager::ResetTutorialStates();
    // The reset covers hints reached through the chain as well as the one asked for by name.
    EXPECT_FALSE(SettingsStore::HasKey("B"));
    TutorialManager::ShowTutorialPopup("A");
    EXPECT_EQ(Shown(), "A");
    // An unknown id starts nothing.
    popup->Hide();
    // Hide dropped A without moving on, whereas a click would have brought up B.
    TutorialManager::ShowTutorialPopup("Nowhere");
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(SettingsStore::HasKey("Nowhere"));
}

TEST_F(TutorialTest, AHintPausesTheGameAfterItsDelayAndDismissingItRestoresTime) {
    TutorialManager::ShowTutorialPopup("Paused");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    // One second is short of the 1.5 s delay; with the 0.6 s below it comes to 1.6 s, and the game
    // stops.
    engine.RunFor(1.0f, 0.02f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    engine.RunFor(0.6f, 0.02f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    popup->Click({10.0f, 700.0f});
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TutorialTest, TheHintIsOutlinedDottedWithALineToThePopup) {
    TutorialManager::ShowTutorialPopup("A");
    ASSERT_EQ(popup->LineCount(), 1u);
    const VectorLine* line = popup->LineAt(0);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->active);
    EXPECT_NE(line->texture, nullptr) << "dotted";
    // Four rounded corners of six points as segments, then the connecting segment.
    EXPECT_EQ(line->points2.size(), 2u * 24u + 2u);
    // Points are read in pairs: 24 outline segments take 48 of the 50, and the last two are the
    // connecting line. The outline has to come first for this to hold.
    const glm::vec2 from = line->points2[line->points2.size() - 2];
    const glm::vec2 to = line->points2.back();
    EXPECT_NE(from, to);
    popup->Hide();
    // Hiding switches the line off but keeps the object, which is why the pointer taken earlier
    // can still be read.
    EXPECT_FALSE(line->active);
}

TEST_F(TutorialTest, AClickInsideTheRectanglePressesTheControlUnderIt) {
    GameObject* control = GameObject::Create("Door", canvas->transform());
    RectTransform* rect = control->AddComponent<RectTransform>();
    // Centred 160 left of the right edge and 70 up, at (1120, 70), with size 280 by 100: the same
    // area as the hint's rectangle.
    rect->Set({1.0f, 0.0f}, {1.0f, 0.0f}, {-160.0f, 70.0f}, {280.0f, 100.0f});
    control->AddComponent<Text>();
    int pressed = 0;
    control->AddComponent<Button>()->onClick.AddListener([&pressed] { ++pressed; });
    // B ends its chain, so a single click leaves no hint on screen.
    TutorialManager::ShowTutorialPopup("B");
    popup->Click({200.0f, 600.0f});
    EXPECT_EQ(pressed, 0) << "a click elsewhere only moves on";
    // B now counts as seen and would not show a second time without the reset.
    TutorialManager::ResetTutorialStates();
    TutorialManager::ShowTutorialPopup("B");
    popup->Click({1120.0f, 70.0f});
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(Shown(), "");
}

TEST_F(TutorialTest, ATriggerStartsItsHintWhenEnabledOrDisabled) {
    GameObject* panel = GameObject::Create("Panel");
    // Inactive until the id is set, so that the first enabling already knows which hint to start.
    panel->SetActive(false);
    TutorialTrigger* trigger = panel->AddComponent<TutorialTrigger>();
    trigger->tutorialId = "A";
    panel->SetActive(true);
    EXPECT_EQ(Shown(), "A");
    popup->Hide();
    trigger->tutorialId = "B";
    trigger->triggerMode = TutorialTrigger::TutorialTriggerMode::OnDisable;
    // The trigger was switched to OnDisable while its panel was on; turning the panel off is what
    // starts B.
    panel->SetActive(false);
    EXPECT_EQ(Shown(), "B");
}

// r1 and r2 are the lower left and upper right corners of the highlighted rectangle; from lies on
// its edge and to on the popup's.
struct LineCase {
    const char* where;
    glm::vec2 r1, r2;
    glm::vec2 from, to;
};

TEST(TutorialLineTest, TheLineJoinsTheRectangleToTheNearestSideOfThePopup) {
    // The popup spans (500, 300)–(800, 400).
    const glm::vec2 p1(500, 300), p2(800, 400);
    // The popup's middle is (650, 350). A rectangle beside it joins at mid-height, one above or
    // below at mid-width. A diagonal one leaves from the middle of its top or bottom edge and
    // meets the popup's left or right side, as (150, 150) to (500, 350). One that overlaps it gets
    // no line: both ends are zero.
    const LineCase cases[] = {
        {"left, overlapping in height", {100, 320}, {200, 380}, {200, 350}, {500, 350}},
        {"right, overlapping in height", {900, 320}, {1000, 380}, {900, 350}, {800, 350}},
        {"above", {600, 500}, {700, 560}, {650, 500}, {650, 400}},
        {"below", {600, 100}, {700, 160}, {650, 160}, {650, 300}},
        {"left and below", {100, 100}, {200, 150}, {150, 150}, {500, 350}},
        {"right and below", {900, 100}, {1000, 150}, {950, 150}, {800, 350}},
        {"right and above", {900, 500}, {1000, 550}, {950, 500}, {800, 350}},
        {"left and above", {100, 500}, {200, 550}, {150, 500}, {500, 350}},
        {"overlapping", {550, 320}, {650, 380}, {0, 0}, {0, 0}},
    };
    for (const LineCase& c : cases) {
        glm::vec2 from, to;
        UITutorialPopup::DrawConnectingLine(c.r1, c.r2, p1, p2, from, to);
        // Exact comparison works because these midpoints are whole numbers, which a float holds
        // exactly.
        EXPECT_EQ(from, c.from) << c.where;
        EXPECT_EQ(to, c.to) << c.where;
    }
}

}  // namespace
