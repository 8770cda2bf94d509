/*
 * Sends pointer events through the event system and checks which element receives them, in what
 * order, and when a press counts as a click. The fixture puts a button in the middle of a panel
 * and counts its clicks, while EventLog components write what they receive into a shared list.
 * Most tests call the event system directly; one feeds it through Input, where state has to be set
 * before the frame that reads it.
 */
#include "platform/ui/UIEventSystem.h"

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITestScene.h"

namespace {

/// Writes down every pointer event it receives, as "<name>:<event>".
class EventLog : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // The list belongs to the test. Several components can append to the same one, which is how
    // the order of events across elements becomes visible.
    explicit EventLog(std::vector<std::string>* out) : out_(out) {}
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData& data) override {
        Add("drag");
        // Keeps only the latest step, so a test can tell a per-move delta from a running total.
        lastDelta = data.delta;
    }
    void OnEndDrag(PointerEventData&) override { Add("end"); }

    glm::vec2 lastDelta{0.0f};

private:
    void Add(const char* what) { out_->push_back(gameObject()->name + ":" + what); }
    std::vector<std::string>* out_;
};

using Log = std::vector<std::string>;

}  // namespace

class UIEventSystemTest : public UITest {
protected:
    /// A panel with a button on it; counts clicks.
    void SetUp() override {
        // Has to come first: it creates the canvas behind Root() and the event system.
        UITest::SetUp();
        panel_ = Panel(Root(), "Panel", {640, 360}, {600, 400});
        // The panel covers 340 to 940 by 160 to 560 on the screen. The button's centre is given
        // from the panel's lower left corner, so it lands at (640, 360) and covers 540 to 740 by
        // 320 to 400.
        buttonObject_ = Panel(panel_->transform(), "Button", {300, 200}, {200, 80});
        button_ = buttonObject_->AddComponent<Button>();
        button_->onClick.AddListener([this] { ++clicks_; });
    }

    GameObject* panel_ = nullptr;
    GameObject* buttonObject_ = nullptr;
    Button* button_ = nullptr;
    int clicks_ = 0;
};

TEST_F(UIEventSystemTest, AClickOnAButtonRaisesItsEvent) {
    EXPECT_TRUE(events_->Click(*buttonObject_));
    EXPECT_EQ(clicks_, 1);

    // A label on the button is hit first; the click still reaches the button.
    GameObject* label =
        Element(buttonObject_->transform(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label->AddComponent<Text>()->SetText("OK");
    EXPECT_TRUE(events_->Click(*label));
    EXPECT_EQ(clicks_, 2);
}

TEST_F(UIEventSystemTest, AButtonThatCannotReactStaysSilent) {
    struct Case {
        const char* what;
        std::function<void()> apply;
        std::function<void()> undo;
        bool reaches;
    };
    // Sits on the panel, so it governs the button as a descendant.
    CanvasGroup* group = panel_->AddComponent<CanvasGroup>();
    GameObject* cover = nullptr;
    // `reaches` is the result expected from Click, not whether onClick fires. A button that cannot
    // react still receives the hit, so Click returns true with no click counted. The cover is a
    // later sibling of the panel, lies in front and takes the hit itself, so Click returns false.
    const Case cases[] = {
        {"not interactable", [&] { button_->interactable = false; },
         [&] { button_->interactable = true; }, true},
        {"disabled", [&] { button_->SetEnabled(false); }, [&] { button_->SetEnabled(true); }, true},
        {"group not interactable", [&] { group->interactable = false; },
         [&] { group->interactable = true; }, true},
        {"covered",
         [&] {
             cover = Panel(Root(), "Cover", {640, 360}, {1280, 720});
         },
         [&] { cover->SetActive(false); }, false},
    };
    // The cases share one button, so each is undone before the next. The click after the loop
    // shows that it reacts again.
    for (const Case& c : cases) {
        c.apply();
        EXPECT_EQ(events_->Click(*buttonObject_), c.reaches) << c.what;
        EXPECT_EQ(clicks_, 0) << c.what;
        c.undo();
    }
    EXPECT_TRUE(events_->Click(*buttonObject_));
    EXPECT_EQ(clicks_, 1);
}

TEST_F(UIEventSystemTest, AClickNeedsTheReleaseOverTheSameElement) {
    const glm::vec2 onButton = events_->CenterOf(*buttonObject_);
    events_->PointerDown(onButton, 0);
    // (100, 100) lies outside both the button and the panel.
    events_->PointerUp({100, 100}, 0);
    EXPECT_EQ(clicks_, 0);

    // Moving less than the drag threshold keeps it a click.
    events_->PointerDown(onButton, 0);
    events_->PointerMove(onButton + glm::vec2(5, 0), 0);
    events_->PointerUp(onButton + glm::vec2(5, 0), 0);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(UIEventSystemTest, PressDragAndReleaseArriveInOrder) {
    Log log;
    EventLog* handle =
        Panel(Root(), "Handle", {200, 200}, {100, 100})->AddComponent<EventLog>(&log);

    EXPECT_TRUE(events_->Click(*handle->gameObject()));
    EXPECT_EQ(log,
              (Log{"Handle:enter", "Handle:down", "Handle:up", "Handle:click", "Handle:exit"}));

    log.clear();
    EXPECT_TRUE(events_->Drag(*handle->gameObject(), {25, 0}, 5));
    // The first 5 px step is below the 10 px threshold; the drag starts at
    // the second. Press and drag handler are the same element, so it clicks.
    EXPECT_EQ(log, (Log{"Handle:enter", "Handle:down", "Handle:begin", "Handle:drag", "Handle:drag",
                        "Handle:drag", "Handle:drag", "Handle:up", "Handle:click", "Handle:end",
                        "Handle:exit"}));
    // 25 px in 5 steps is 5 px a step; the delta covers the last step only.
    EXPECT_EQ(handle->lastDelta, glm::vec2(5, 0));
}

TEST_F(UIEventSystemTest, ADragHandledAboveThePressCancelsTheClick) {
    Log log;
    // The button takes the press but handles no drags, so the drag goes to the panel above it.
    // That is why the panel logs neither a down nor an up.
    panel_->AddComponent<EventLog>(&log);
    // 60 px in 3 steps is 20 px each, past the threshold at once, hence three drag events.
    events_->Drag(*buttonObject_, {0, 60}, 3);
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(log, (Log{"Panel:enter", "Panel:begin", "Panel:drag", "Panel:drag", "Panel:drag",
                        "Panel:end", "Panel:exit"}));
    EXPECT_FALSE(button_->IsPointerDown());
}

TEST_F(UIEventSystemTest, TheMouseHoversFromElementToElement) {
    Log log;
    panel_->AddComponent<EventLog>(&log);
    buttonObject_->AddComponent<EventLog>(&log);
    // The points lie over the button, over the panel beside the button, and over neither. Moving
    // from button to panel exits only the button, because the pointer is still inside the panel.
    events_->PointerMove({640, 360});
    events_->PointerMove({400, 200});
    events_->PointerMove({5, 5});
    EXPECT_EQ(log, (Log{"Button:enter", "Panel:enter", "Button:exit", "Panel:exit"}));
    EXPECT_FALSE(button_->IsPointerInside());
}

TEST_F(UIEventSystemTest, InputFeedsTheMouseEachFrame) {
    // The fixture turns this off so that Input does not interfere with pointer calls made by hand.
    events_->readsInput = true;
    const glm::vec2 onButton = events_->CenterOf(*buttonObject_);
    Input::SetMousePosition(onButton);
    Input::SetMouseButton(0, true);
    engine_.Frame(0.02f);
    EXPECT_TRUE(button_->IsPointerDown());
    // The press alone is no click; that comes with the release in the next frame.
    EXPECT_EQ(clicks_, 0);
    Input::SetMouseButton(0, false);
    engine_.Frame(0.02f);
    EXPECT_EQ(clicks_, 1);

    // A finger works the same way.
    Input::SetTouches({Touch{3, onButton, {0, 0}, TouchPhase::Began}});
    engine_.Frame(0.02f);
    // Same finger id as the touch that began, so this ends that press.
    Input::SetTouches({Touch{3, onButton, {0, 0}, TouchPhase::Ended}});
    engine_.Frame(0.02f);
    EXPECT_EQ(clicks_, 2);
}

TEST_F(UIEventSystemTest, APressedButtonDestroyedBeforeTheReleaseIsForgotten) {
    events_->Press(*buttonObject_);
    GameObject::Destroy(buttonObject_);
    // A frame passes between the destroy and the release, so the release comes when the pressed
    // object is gone.
    engine_.Frame(0.02f);
    events_->Release();
    EXPECT_EQ(clicks_, 0);
    // With the button gone, the panel behind it is hit at the same point.
    EXPECT_EQ(events_->Raycast({640, 360}), panel_);
}
