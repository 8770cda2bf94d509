/*
 * Checks how wishes such as taps, clicks, pedals and steering become one input frame after
 * another. Taps and clicks queue up and take two frames each, one to press and one to let go,
 * while pedals and steering act in every frame. The fixture plays each frame through Input and a
 * real UI scene, so a click counts only if the button receives it.
 */
#include "services/autopilot/PlayerControls.h"

#include "platform/ui/Button.h"
#include "platform/ui/UITestScene.h"

namespace {

class PlayerControlsTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        events_->readsInput = true;
        button = Panel(Root(), "Print", {300.0f, 200.0f}, {100.0f, 50.0f});
        button->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    }

    /// Plays the controls' next frame as the game would see it.
    InputFrame Play() {
        // The frame has to be applied before the engine runs, or the UI would see it one frame
        // late. The frame before is kept so that its keys can be let go.
        const InputFrame frame = controls.NextFrame();
        frame.Apply(previous);
        previous = frame;
        engine_.Frame(0.02f);
        return frame;
    }

    PlayerControls controls;
    InputFrame previous;
    GameObject* button = nullptr;
    int clicks = 0;
};

TEST_F(PlayerControlsTest, ATapHoldsItsKeyForOneFrameAndTapsGoOneAfterTheOther) {
    controls.SetPedals(true, false);
    controls.Tap(KeyCode::K);
    controls.Tap(KeyCode::Alpha1);
    EXPECT_FALSE(controls.Idle());
    const InputFrame first = Play();
    EXPECT_TRUE(first.Holds(KeyCode::K));
    EXPECT_FALSE(first.Holds(KeyCode::Alpha1));
    EXPECT_EQ(first.throttle, 1.0f) << "the pedals act meanwhile";
    // Without this empty frame between them, two taps of the same key would look like one long
    // hold.
    EXPECT_TRUE(Play().keys.empty()) << "let go";
    EXPECT_TRUE(Play().Holds(KeyCode::Alpha1));
    EXPECT_TRUE(Play().keys.empty());
    EXPECT_TRUE(controls.Idle());
}

TEST_F(PlayerControlsTest, AClickPressesAndReleasesOverTheElementThroughTheInput) {
    controls.Click(*button);
    controls.Click(*button);
    const InputFrame press = Play();
    EXPECT_TRUE(press.mouseDown);
    EXPECT_EQ(press.mouse, events_->CenterOf(*button));
    // The button fires on release, so the press alone does not count yet.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(Play().mouseDown);
    EXPECT_EQ(clicks, 1);
    Play();
    Play();
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(controls.Idle());
    EXPECT_EQ(controls.MissedClicks(), 0);
}

TEST_F(PlayerControlsTest, AClickOnACoveredOrHiddenElementIsMissed) {
    // Twice the button's size, at the same place and added after it, so it takes the press in the
    // button's stead.
    Panel(Root(), "Cover", {300.0f, 200.0f}, {200.0f, 100.0f});
    controls.Click(*button);
    Play();
    Play();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(controls.MissedClicks(), 1);
    EXPECT_EQ(controls.LastMissed(), "Print");
    button->SetActive(false);
    controls.Click(*button);
    // The miss is known before pressing, so no mouse press goes out that could land on something
    // else.
    EXPECT_FALSE(Play().mouseDown) << "nothing to press";
    EXPECT_EQ(controls.MissedClicks(), 2);
}

TEST_F(PlayerControlsTest, TheBrakeWinsOverTheThrottleAndTheSteeringIsClamped) {
    controls.SetPedals(true, true);
    controls.SetSteer(3.0f);
    const InputFrame frame = Play();
    EXPECT_EQ(frame.throttle, 0.0f);
    EXPECT_EQ(frame.brake, 1.0f);
    EXPECT_EQ(frame.steer, 1.0f);
}

}  // namespace
