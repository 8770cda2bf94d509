/*
 * Checks where elements land on the screen, what canvas groups pass down to their descendants, and
 * which element a raycast finds. The layout tests compare ScreenRect with rectangles worked out by
 * hand for anchors, parents, scales and canvas modes. The raycast tests build overlapping
 * elements, change one property at a time and ask again, so the outcome depends on the state left
 * by the steps before. Screen y grows upwards.
 */
#include <glm/gtc/epsilon.hpp>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UITestScene.h"

namespace {

// Compares each corner coordinate within 0.001, as the scaled layouts go through float arithmetic.
void ExpectRect(const UIRect& actual, glm::vec2 min, glm::vec2 max, const std::string& what) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual.min, min, 1e-3f)) &&
                glm::all(glm::epsilonEqual(actual.max, max, 1e-3f)))
        << what << ": got (" << actual.min.x << ", " << actual.min.y << ")-(" << actual.max.x
        << ", " << actual.max.y << ")";
}

}  // namespace

class UILayoutTest : public UITest {};

TEST_F(UILayoutTest, AnchorsPivotAndOffsetsGiveTheScreenRectangle) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, position, size, pivot;
        glm::vec2 min, max;
    };
    const glm::vec2 center{0.5f, 0.5f};
    // The position moves the pivot from the anchor, and the size is added to the span between the
    // anchors. For "top-left" the anchor is (0, 720), so the pivot sits at (20, 700); being the
    // element's top left corner, it leaves the 200 by 50 box at (20, 650) to (220, 700). For
    // "stretched, inset" the width is 1280 - 20 = 1260, centred from 10 to 1270.
    const Case cases[] = {
        {"centred", center, center, {0, 0}, {100, 100}, center, {590, 310}, {690, 410}},
        {"stretched, inset", {0, 0}, {1, 1}, {0, 0}, {-20, -20}, center, {10, 10}, {1270, 710}},
        {"top-left", {0, 1}, {0, 1}, {20, -20}, {200, 50}, {0, 1}, {20, 650}, {220, 700}},
        {"bottom-right", {1, 0}, {1, 0}, {-10, 10}, {100, 40}, {1, 0}, {1170, 10}, {1270, 50}},
        {"top strip", {0, 1}, {1, 1}, {0, 0}, {0, 80}, {0.5f, 1}, {0, 640}, {1280, 720}},
        {"off-centre pivot", center, center, {0, 0}, {100, 100}, {0, 0}, {640, 360}, {740, 460}},
    };
    for (const Case& c : cases) {
        GameObject* object =
            Element(Root(), c.name, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
        ExpectRect(object->GetComponent<RectTransform>()->ScreenRect({1280, 720}), c.min, c.max,
                   c.name);
    }
}

TEST_F(UILayoutTest, ChildrenAreLaidOutInTheirParentAndScaledWithIt) {
    // Centred on the screen, the panel covers 440 to 840 by 260 to 460; the children's expected
    // rectangles follow from that.
    GameObject* panel = Element(Root(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    GameObject* leftHalf = Element(panel->transform(), "Left", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
    // The pivot (1, 1) puts the element's own top right corner on the panel's, so it lies inside.
    GameObject* corner =
        Element(panel->transform(), "Corner", {1, 1}, {1, 1}, {0, 0}, {20, 20}, {1, 1});
    const glm::vec2 screen{1280, 720};
    ExpectRect(leftHalf->GetComponent<RectTransform>()->ScreenRect(screen), {440, 260}, {640, 460},
               "left half");
    ExpectRect(corner->GetComponent<RectTransform>()->ScreenRect(screen), {820, 440}, {840, 460},
               "corner");

    // Scaling the panel about its pivot (its centre) scales the children too.
    panel->transform().SetLocalScale({2, 0.5f, 1});
    // 400 by 200 becomes 800 by 100 around (640, 360), giving 240 to 1040 by 310 to 410.
    ExpectRect(panel->GetComponent<RectTransform>()->ScreenRect(screen), {240, 310}, {1040, 410},
               "scaled panel");
    ExpectRect(leftHalf->GetComponent<RectTransform>()->ScreenRect(screen), {240, 310}, {640, 410},
               "scaled left half");
    // A mirrored element keeps its place.
    panel->transform().SetLocalScale({-1, 1, 1});
    // A negative scale swaps the left and right corners, yet min has to stay the smaller one.
    ExpectRect(panel->GetComponent<RectTransform>()->ScreenRect(screen), {440, 260}, {840, 460},
               "mirrored panel");
}

TEST_F(UILayoutTest, TheCanvasScalesTheReferenceLayoutToTheScreen) {
    struct Case {
        glm::vec2 screen;
        Canvas::ScaleMode mode;
        float match;
        float factor;
        glm::vec2 min, max;
    };
    const auto withScreen = Canvas::ScaleMode::ScaleWithScreenSize;
    // At 2560x1440 the factor is 2560 / 1280 = 2, so the top edge is 1440 - 2 * 20 = 1400 and the
    // bottom 1400 - 2 * 50 = 1300. At 1920x720 a match of 1 follows the height, 720 / 720 = 1,
    // where the width would have given 1.5. Constant pixel size uses the given factor of 2
    // whatever the screen.
    const Case cases[] = {
        {{1280, 720}, withScreen, 0.0f, 1.0f, {20, 650}, {220, 700}},
        {{2560, 1440}, withScreen, 0.0f, 1.0f, {40, 1300}, {440, 1400}},
        // Taller screen, matching the width: one unit per pixel, the canvas
        // is 1024 units high and the element stays at its top.
        {{1280, 1024}, withScreen, 0.0f, 1.0f, {20, 954}, {220, 1004}},
        {{1920, 720}, withScreen, 1.0f, 1.0f, {20, 650}, {220, 700}},
        {{1280, 720}, Canvas::ScaleMode::ConstantPixelSize, 0.0f, 2.0f, {40, 580}, {440, 680}},
    };
    GameObject* topLeft = Element(Root(), "TopLeft", {0, 1}, {0, 1}, {20, -20}, {200, 50}, {0, 1});
    for (const Case& c : cases) {
        // All three settings are written each time, since the cases share one canvas.
        canvas_->scaleMode = c.mode;
        canvas_->matchWidthOrHeight = c.match;
        canvas_->scaleFactor = c.factor;
        ExpectRect(topLeft->GetComponent<RectTransform>()->ScreenRect(c.screen), c.min, c.max,
                   std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    }
}

TEST_F(UILayoutTest, CanvasGroupsMultiplyAlphaAndAndTheirSwitches) {
    GameObject* panel = Panel(Root(), "Panel", {640, 360}, {400, 400});
    GameObject* row = Panel(panel->transform(), "Row", {200, 200}, {100, 50});
    GameObject* label = Panel(row->transform(), "Label", {50, 25}, {80, 20});
    CanvasGroup* outer = panel->AddComponent<CanvasGroup>();
    CanvasGroup* inner = row->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    outer->interactable = false;

    // 0.5 * 0.5 = 0.25. One group that is not interactable is enough to switch the label off,
    // while blocksRaycasts stays on because neither group cleared it.
    EXPECT_FLOAT_EQ(CanvasGroup::StateOf(*label).alpha, 0.25f);
    EXPECT_FALSE(CanvasGroup::StateOf(*label).interactable);
    EXPECT_TRUE(CanvasGroup::StateOf(*label).blocksRaycasts);

    // The walk up now ends at the row, so the panel's alpha and its interactable switch no longer
    // count.
    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::StateOf(*label).alpha, 0.5f);
    EXPECT_TRUE(CanvasGroup::StateOf(*label).interactable);
    inner->ignoreParentGroups = false;
    // A disabled group contributes nothing. The 0.5 that remains is the panel's this time, as the
    // interactable switch being off again shows in the draw list below.
    inner->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::StateOf(*label).alpha, 0.5f);

    // The draw list carries the same values for the view.
    for (const UIDrawList::Element& element : UIDrawList::Build({1280, 720})) {
        if (element.object == label) {
            EXPECT_FLOAT_EQ(element.alpha, 0.5f);
            EXPECT_FALSE(element.interactable);
        }
    }
}

class UIRaycastTest : public UITest {};

TEST_F(UIRaycastTest, TheFrontMostTargetIsHit) {
    GameObject* back = Panel(Root(), "Back", {640, 360}, {400, 400});
    GameObject* front = Panel(Root(), "Front", {640, 360}, {100, 100});
    const glm::vec2 middle{640, 360};
    EXPECT_EQ(events_->Raycast(middle), front);
    // The front panel covers x 590 to 690, so 500 meets only the back one.
    EXPECT_EQ(events_->Raycast({500, 360}), back);
    EXPECT_EQ(events_->Raycast({10, 10}), nullptr);
    // Hits are listed from front to back.
    EXPECT_EQ(events_->RaycastAll(middle), (std::vector<GameObject*>{front, back}));

    // The raycast flag, a disabled image and an inactive object each take the front panel out of
    // the search. Each is restored before the next, so that each is tested alone.
    front->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(events_->Raycast(middle), back);
    front->GetComponent<Image>()->raycastTarget = true;
    front->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(events_->Raycast(middle), back);
    front->GetComponent<Image>()->SetEnabled(true);
    front->SetActive(false);
    EXPECT_EQ(events_->Raycast(middle), back);
    front->SetActive(true);
    // An element without a graphic is not a target; a text is.
    front->GetComponent<Image>()->raycastTarget = false;
    GameObject* label = Element(front->transform(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The label covers the front panel but draws nothing yet, and that panel's own image is
    // switched off as a target.
    EXPECT_EQ(events_->Raycast(middle), back);
    label->AddComponent<Text>();
    EXPECT_EQ(events_->Raycast(middle), label);
    // Sibling order decides, not creation order.
    back->transform().SetAsLastSibling();
    // As the last sibling, the back panel now lies over the front panel and its label too.
    EXPECT_EQ(events_->Raycast(middle), back);
}

TEST_F(UIRaycastTest, HigherCanvasesAndBlockingGroupsDecide) {
    Canvas* overlay = MakeCanvas("Overlay", 5);
    GameObject* popup = Panel(overlay->transform(), "Popup", {640, 360}, {300, 300});
    GameObject* hud = Panel(Root(), "Hud", {640, 360}, {300, 300});
    // The canvas order, 5 against 0, outweighs the HUD having been created later.
    EXPECT_EQ(events_->Raycast({640, 360}), popup);

    CanvasGroup* group = popup->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(events_->Raycast({640, 360}), hud);
    group->blocksRaycasts = true;
    // Transparency does not let pointers through; only blocksRaycasts does.
    group->alpha = 0.0f;
    EXPECT_EQ(events_->Raycast({640, 360}), popup);

    overlay->SetEnabled(false);
    EXPECT_EQ(events_->Raycast({640, 360}), hud);
    overlay->SetEnabled(true);
    // Below the main canvas's order of 0, so the enabled popup now lies behind the HUD.
    overlay->sortingOrder = -1;
    EXPECT_EQ(events_->Raycast({640, 360}), hud);
}

TEST_F(UIRaycastTest, AMaskHidesWhatLiesOutsideIt) {
    // Covers 540 to 740 by 260 to 460 on the screen. The row's centre at (100, 200) inside it is
    // therefore (640, 460), right on the upper edge, which cuts the row in half.
    GameObject* viewport = Panel(Root(), "Viewport", {640, 360}, {200, 200});
    viewport->AddComponent<RectMask>();
    GameObject* row = Panel(viewport->transform(), "Row", {100, 200}, {200, 100});
    // The row spans 410…510 in y on the screen; the viewport ends at 460.
    EXPECT_EQ(events_->Raycast({640, 440}), row);
    // Inside the row but 20 units above the viewport, so neither is hit.
    EXPECT_EQ(events_->Raycast({640, 480}), nullptr);
}
