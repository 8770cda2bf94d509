#include "platform/ui/ScrollRect.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UITestScene.h"

class ScrollRectTest : public UITest {
protected:
    /// A 300×400 viewport at the centre holding a 1000-unit-high list whose
    /// top starts at the viewport's top; a button in its first row.
    void SetUp() override {
        UITest::SetUp();
        GameObject* viewport = Panel(Root(), "Viewport", {640, 360}, {300, 400});
        viewport->AddComponent<RectMask>();
        GameObject* content =
            Element(viewport->transform(), "Content", {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1});
        row_ = Panel(content->transform(), "Row", {150, 950}, {300, 100});
        row_->AddComponent<Button>()->onClick.AddListener([this] { ++clicks_; });
        list_ = viewport->AddComponent<ScrollRect>();
        list_->content = content->GetComponent<RectTransform>();
        list_->horizontal = false;
    }

    ScrollRect* list_ = nullptr;
    GameObject* row_ = nullptr;
    int clicks_ = 0;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsBounds) {
    events_->Drag({640, 300}, {640, 400}, 5);
    EXPECT_EQ(list_->contentOffset(), glm::vec2(0, 100));
    events_->Drag({640, 300}, {640, 1000}, 5);
    // 1000 units of list in a 400-unit viewport move by 600 at most.
    EXPECT_EQ(list_->contentOffset(), glm::vec2(0, 600));
    events_->Drag({640, 300}, {500, 0}, 5);
    EXPECT_EQ(list_->contentOffset(), glm::vec2(0, 300));
    events_->Drag({640, 300}, {640, -900}, 5);
    EXPECT_EQ(list_->contentOffset(), glm::vec2(0, 0));
    EXPECT_EQ(clicks_, 0);
}

TEST_F(ScrollRectTest, RowsClickUntilTheyAreScrolledAway) {
    EXPECT_TRUE(events_->Click(*row_));
    EXPECT_EQ(clicks_, 1);
    // Dragging that starts on the row scrolls instead of clicking.
    events_->Drag(*row_, {0, 150}, 5);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(list_->contentOffset(), glm::vec2(0, 150));
    // Now the row lies above the viewport: masked out, not clickable.
    EXPECT_FALSE(events_->Click(*row_));
    EXPECT_EQ(clicks_, 1);

    events_->Scroll({640, 360}, {0, 1});
    EXPECT_EQ(list_->contentOffset(), glm::vec2(0, 130));
    list_->SetContentOffset({0, 5000});
    EXPECT_EQ(list_->contentOffset(), glm::vec2(0, 600));
}
