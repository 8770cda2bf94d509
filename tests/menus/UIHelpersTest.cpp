// The small helpers of the menus and the HUD: the tab control chosen by
// click and by name, the side panel that slides in and out on its icon, and
// the game's log overlay's newest lines.
#include <gtest/gtest.h>

#include "menus/DebugOverlay.h"
#include "menus/ui/PanelShowHide.h"
#include "menus/ui/PopupTabs.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITestScene.h"

namespace {

class UIHelpersTest : public UITest {
protected:
    /// A tab control of three pages, each tab a button with a label.
    PopupTabs* Tabs() {
        GameObject* holder = Element(Root(), "Tabs", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        // Entries are added while the holder is inactive, because the control binds its tabs when
        // it is enabled. Activated earlier, it would find an empty list.
        holder->SetActive(false);
        auto* tabs = holder->AddComponent<PopupTabs>();
        for (const char* name : {"Game", "Graphics", "Keys"}) {
            GameObject* tab =
                Panel(holder->transform(), std::string("Tab") + name, {100, 100}, {80, 40});
            Button* button = tab->AddComponent<Button>();
            Text* label = GameObject::Create("Label", tab->transform())->AddComponent<Text>();
            GameObject* page = Element(holder->transform(), name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
            GameObject* divider = GameObject::Create("Divider", holder->transform());
            // The order of adding gives the indices used below: 0 Game, 1 Graphics, 2 Keys. The
            // page has the bare name that SelectTab is given, while its button's object is called
            // "TabGame" and so on.
            tabs->AddEntry(TabControlEntry(page, button, label, divider));
        }
        holder->SetActive(true);
        return tabs;
    }
    // Reads the page's own flag, which does not depend on whether the holder is active.
    static std::vector<bool> Shown(const PopupTabs& tabs) {
        std::vector<bool> shown;
        for (const TabControlEntry& entry : tabs.entries)
            shown.push_back(entry.Panel()->activeSelf());
        return shown;
    }
};

TEST_F(UIHelpersTest, TabsShowOnePageAtATimeByClickOrByName) {
    PopupTabs* tabs = Tabs();
    EXPECT_EQ(Shown(*tabs), (std::vector<bool>{true, false, false})) << "the first tab at first";
    // The selected tab's button is not interactable and its divider is hidden; selecting another
    // tab makes the button usable again.
    EXPECT_FALSE(tabs->entries[0].Tab()->interactable);
    EXPECT_TRUE(tabs->entries[0].Divider()->activeSelf() == false);

    events_->Click(*tabs->entries[2].Tab()->gameObject());
    EXPECT_EQ(Shown(*tabs), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(tabs->entries[2].Tab()->interactable);
    EXPECT_TRUE(tabs->entries[0].Tab()->interactable);
    EXPECT_EQ(tabs->entries[2].Label()->color, tabs->activeTextColor);
    EXPECT_EQ(tabs->entries[0].Label()->color, tabs->inactiveTextColor);

    tabs->SelectTab("Graphics");
    EXPECT_EQ(Shown(*tabs), (std::vector<bool>{false, true, false}));
    tabs->SelectTab("NoSuchPage");
    EXPECT_EQ(Shown(*tabs), (std::vector<bool>{false, true, false}))
        << "an unknown name is nothing";

    // Enabled again, it binds its tabs once: a click still selects one page.
    tabs->gameObject()->SetActive(false);
    tabs->gameObject()->SetActive(true);
    int selected = 0;
    // The listener is added after the control is enabled again, so a selection made by enabling is
    // not counted. Had the tabs been bound twice, one click would count 2.
    tabs->tabSelected.AddListener([&selected](GameObject*) { ++selected; });
    events_->Click(*tabs->entries[1].Tab()->gameObject());
    EXPECT_EQ(selected, 1);
}

TEST_F(UIHelpersTest, TheSidePanelSlidesInOnItsIconAndBackOnTheSecondClick) {
    // The slide is a tween, so without this system the panel would not move as frames run.
    engine_.AddSystem(std::make_unique<TweenSystem>());
    GameObject* panel =
        Element(Root(), "Panel", {0, 0}, {0, 1}, {PanelShowHide::kHiddenX, 0}, {355, 0});
    GameObject* icon = Panel(Root(), "Icon", {30, 360}, {48, 48});
    auto* slide = icon->AddComponent<PanelShowHide>();
    slide->icon = icon->GetComponent<RectTransform>();
    slide->panel = panel->GetComponent<RectTransform>();
    const auto x = [panel] { return panel->GetComponent<RectTransform>()->anchoredPosition.x; };
    // 40 frames of 0.02 s make 0.8 s, which has to be longer than the slide or the exact positions
    // below are not reached.
    const auto settle = [this] {
        for (int i = 0; i < 40; ++i)
            engine_.Frame(0.02f);
    };

    events_->Click(*icon);
    EXPECT_TRUE(slide->IsOpen());
    // Checked before settle: the icon is mirrored by the click itself, while the panel still has
    // its way to go.
    EXPECT_EQ(icon->transform().LocalScale().x, -1.0f) << "the icon turns round";
    settle();
    EXPECT_FLOAT_EQ(x(), 0.0f);
    events_->Click(*icon);
    EXPECT_FALSE(slide->IsOpen());
    settle();
    EXPECT_FLOAT_EQ(x(), PanelShowHide::kHiddenX);
}

TEST_F(UIHelpersTest, TheLogOverlayShowsTheNewestLinesOnly) {
    const std::string log = "\n 10:00 Log \n first\n Null\n 10:01 Error \n second\n Null\n";
    // The newline at the end does not count as an empty last line, and the spaces that begin the
    // lines are kept.
    EXPECT_EQ(DebugOverlay::LastLines(log, 2), " second\n Null");
    // Asking for more lines than the six there are gives them all, without the blank line at the
    // start.
    EXPECT_EQ(DebugOverlay::LastLines(log, 99),
              " 10:00 Log \n first\n Null\n 10:01 Error \n second\n Null");
    EXPECT_EQ(DebugOverlay::LastLines("", 5), "");
}

}  // namespace
