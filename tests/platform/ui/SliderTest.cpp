/*
 * Drives a slider through simulated pointer events and through its setters, then checks its value,
 * the reported changes and the fill's rectangle. The fixture lays a 400-unit bar with a fill and
 * logs notified values in `values_`. A press or move turns the pointer's x into a fraction of the
 * bar, which the range, rounding and direction turn into a value.
 */
#include "platform/ui/Slider.h"

#include <vector>

#include "platform/ui/UITestScene.h"

class SliderTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // A bar 400 units wide, from x 440 to 840 on the screen.
        GameObject* bar = Panel(Root(), "Volume", {640, 360}, {400, 40});
        // Stretched with no size of its own, so the anchors alone set the fill's edges.
        GameObject* fill = Element(bar->transform(), "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        slider_ = bar->AddComponent<Slider>();
        slider_->fillRect = fill->GetComponent<RectTransform>();
        slider_->onValueChanged.AddListener([this](float value) { values_.push_back(value); });
    }

    Slider* slider_ = nullptr;
    std::vector<float> values_;
};

TEST_F(SliderTest, PressingAndDraggingSetTheValue) {
    // 740 lies 300 units into the 400-unit bar: 300 / 400 = 0.75.
    events_->PointerDown({740, 360}, 0);
    EXPECT_FLOAT_EQ(slider_->value(), 0.75f);
    // Sliders follow the pointer from the first pixel: no drag threshold.
    events_->PointerMove({742, 360}, 0);
    EXPECT_FLOAT_EQ(slider_->value(), 0.755f);
    events_->PointerMove({2000, 360}, 0);
    events_->PointerUp({2000, 360}, 0);
    EXPECT_FLOAT_EQ(slider_->value(), 1.0f);
    // The press and the two moves each report once; the release changes nothing.
    EXPECT_EQ(values_.size(), 3u);
    EXPECT_FLOAT_EQ(slider_->fillRect->anchorMax.x, 1.0f);
}

TEST_F(SliderTest, ValuesAreKeptInRangeAndWholeWhenAsked) {
    struct Case {
        float min, max;
        bool whole;
        Slider::Direction direction;
        float pressX;
        float expected;
    };
    // On 0 to 10, 0.33 gives 3.3 and rounds to 3, while 3.6 rounds to 4. Right to left, 540 is
    // 0.25 from the left edge, so 0.75.
    const Case cases[] = {
        {0, 10, true, Slider::Direction::LeftToRight, 440 + 400 * 0.33f, 3},
        {0, 10, true, Slider::Direction::LeftToRight, 440 + 400 * 0.36f, 4},
        {-1, 1, false, Slider::Direction::LeftToRight, 640, 0},
        {0, 1, false, Slider::Direction::RightToLeft, 540, 0.75f},
    };
    for (const Case& c : cases) {
        slider_->minValue = c.min;
        slider_->maxValue = c.max;
        slider_->wholeNumbers = c.whole;
        slider_->direction = c.direction;
        events_->PointerDown({c.pressX, 360}, 0);
        events_->PointerUp({c.pressX, 360}, 0);
        EXPECT_FLOAT_EQ(slider_->value(), c.expected) << c.pressX;
    }
    // The last case's range of 0 to 1 still applies.
    slider_->SetValue(5.0f);
    EXPECT_FLOAT_EQ(slider_->value(), 1.0f);
    slider_->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider_->value(), 0.0f);
}

TEST_F(SliderTest, TheFillFollowsTheValueAndSilentSetsStaySilent) {
    slider_->SetValueWithoutNotify(0.25f);
    EXPECT_TRUE(values_.empty());
    EXPECT_FLOAT_EQ(slider_->fillRect->anchorMax.x, 0.25f);
    const UIRect fill = slider_->fillRect->ScreenRect({1280, 720});
    EXPECT_FLOAT_EQ(fill.min.x, 440.0f);
    EXPECT_FLOAT_EQ(fill.max.x, 540.0f);

    slider_->interactable = false;
    events_->PointerDown({800, 360}, 0);
    events_->PointerUp({800, 360}, 0);
    EXPECT_FLOAT_EQ(slider_->value(), 0.25f);
}
