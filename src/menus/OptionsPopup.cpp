/*
 * Assembles the options popup in code and hands its parts to OptionsScreen. Create() makes a root
 * with the canvas and OptionsScreen, and under it a screen-filling shade whose child, a centred
 * frame, holds the title, tabs, pages and buttons. The tabs come before the page contents, since
 * each page is built into the panel of its tab entry, and the settings and keys components must
 * exist before the pages that take them. The references are handed over and bound last, then the
 * window is hidden.
 */
#include "menus/OptionsPopup.h"

#include <string>

#include "menus/CreditsPage.h"
#include "menus/KeyBindingsPanel.h"
#include "menus/OptionsPages.h"
#include "menus/OptionsScreen.h"
#include "menus/art/PanelKit.h"
#include "menus/detail/OptionsKit.h"
#include "menus/ui/PopupTabs.h"
#include "menus/ui/SetLang.h"
#include "menus/ui/UIButton.h"
#include "menus/ui/UIText.h"
#include "persistence/SettingsPopup.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationScope.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr int kUiLayer = 5;
constexpr glm::vec2 kWindowSize{1100.0f, 650.0f};
constexpr glm::vec2 kPageSize{1060.0f, 440.0f};
// The page area runs from y = 90 to 530 in the 650 high window, which leaves the strip below to
// the hint and Close, and the one above to the tabs and title.
constexpr float kPageBottom = 90.0f;
constexpr glm::vec2 kTabSize{196.0f, 48.0f};
constexpr float kTabGap = 10.0f;
constexpr glm::vec4 kShade{0.02f, 0.03f, 0.05f, 0.62f};
/// Tabs not chosen are drawn subdued; the chosen one (not clickable) bright.
constexpr glm::vec4 kTabIdle{0.5f, 0.56f, 0.66f, 1.0f};
constexpr glm::vec4 kTabChosen{1.0f, 1.0f, 1.0f, 1.0f};

// `name` names the page object and, after a prefix, the tab's button and divider; `key` is the
// text key of the button.
struct Tab {
    const char* name;
    const char* key;
};
// The order counts: Create() picks the panels by index 0 to 4, so a tab moved or inserted here
// needs the same change there.
constexpr Tab kTabs[] = {{"Game", "Options/Tabs/Game"},
                         {"Graphics", "Options/Tabs/Graphics"},
                         {"Controls", "Options/Tabs/Controls"},
                         {"Keys", "Options/Tabs/Keys"},
                         {"Credits", "Options/Tabs/Credits"}};

void FillScreen(GameObject& object) {
    object.AddComponent<RectTransform>()->Stretch();
}

// Makes one tab's button, divider and still empty page and joins them in an entry for PopupTabs.
// `index` must lie within kTabs, as it is not checked.
TabControlEntry AddTab(Transform& window, Transform& pages, int index) {
    const Tab& tab = kTabs[index];
    // The row is centred: five tabs and four gaps take 5 * 206 - 10 = 1020, which leaves 40 on
    // either side, so the centres run from x = 138 for index 0 to 962 for index 4.
    const float width = static_cast<float>(std::size(kTabs)) * (kTabSize.x + kTabGap) - kTabGap;
    const float x = (kWindowSize.x - width) * 0.5f + kTabSize.x * 0.5f +
                    static_cast<float>(index) * (kTabSize.x + kTabGap);
    // 90 + 440 + 14 + 24 = 568: the tab's lower edge is 14 above the pages, and its divider,
    // centred at 540, lies in that gap.
    const float y = kPageBottom + kPageSize.y + 14.0f + kTabSize.y * 0.5f;
    UIButton* button =
        OptionsKit::Button(window, std::string("Tab") + tab.name, {x, y}, kTabSize, tab.key);
    button->colors.normalColor = kTabIdle;
    button->colors.highlightedColor = glm::mix(kTabIdle, kTabChosen, 0.5f);
    button->colors.disabledColor = kTabChosen;
    Image* divider = PanelKit::Frame(window, std::string("Divider") + tab.name,
                                     {x, y - kTabSize.y * 0.5f - 4.0f}, {kTabSize.x, 3.0f}, "bar");
    GameObject* page = PanelKit::Element(pages, tab.name, kPageSize * 0.5f, kPageSize);
    return TabControlEntry(page, button, button->GetComponentInChildren<UIText>(),
                           divider->gameObject());
}

}  // namespace

GameObject* OptionsPopup::Create() {
    GameObject* root = GameObject::Create(OptionsScreen::kObjectName);
    root->layer = kUiLayer;
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // Wide and tall screens alike keep the whole popup in view.
    canvas->matchWidthOrHeight = 0.5f;
    auto* screen = root->AddComponent<OptionsScreen>();

    GameObject* window = GameObject::Create("Window", root->transform());
    FillScreen(*window);
    Image* shade = window->AddComponent<Image>();
    shade->color = kShade;
    GameObject* frame =
        PanelKit::Element(window->transform(), "Frame", {640.0f, 360.0f}, kWindowSize);
    RectTransform* frameRect = frame->GetComponent<RectTransform>();
    // Anchors the frame to its parent's middle, so it stays centred when the canvas is not 1280 ×
    // 720; the position given above only suits that size.
    frameRect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, kWindowSize);
    PanelKit::Frame(frame->transform(), "Back", kWindowSize * 0.5f, kWindowSize, "panel");
    Transform& f = frame->transform();
    UIText* title = OptionsKit::Label(f, "Title", {kWindowSize.x * 0.5f, kWindowSize.y - 36.0f},
                                      {600.0f, 44.0f}, "Options/Title", PanelKit::kTitleSize,
                                      TextAnchor::MiddleCenter);
    title->fontStyle = FontStyle::Bold;
    title->gameObject()->AddComponent<SetLang>();

    GameObject* pages = PanelKit::Element(
        f, "Pages", {kWindowSize.x * 0.5f, kPageBottom + kPageSize.y * 0.5f}, kPageSize);
    auto* tabs = frame->AddComponent<PopupTabs>();
    for (int i = 0; i < static_cast<int>(std::size(kTabs)); ++i)
        tabs->AddEntry(AddTab(f, pages->transform(), i));
    tabs->activeTextColor = PanelKit::kTextColour;
    tabs->inactiveTextColor = glm::vec4(glm::vec3(PanelKit::kTextColour), 0.6f);

    // Both components sit on the frame, inside the window, so they go inactive with the popup,
    // unlike OptionsScreen on the root.
    auto* keys = frame->AddComponent<NavigationScope>();
    auto* popup = frame->AddComponent<SettingsPopup>();
    OptionsPages::BuildGame(tabs->entries[0].Panel()->transform(), *popup);
    OptionsPages::BuildGraphics(tabs->entries[1].Panel()->transform());
    OptionsPages::BuildControls(tabs->entries[2].Panel()->transform(), *popup);
    KeyBindingsPanel::Build(tabs->entries[3].Panel()->transform(), *keys);
    CreditsPage::Build(tabs->entries[4].Panel()->transform());

    UIText* hint = OptionsKit::Label(f, "Hint", {330.0f, 44.0f}, {600.0f, 40.0f}, "Options/Hint",
                                     16, TextAnchor::MiddleLeft);
    hint->color = PanelKit::kDimColour;
    UIButton* close = OptionsKit::Button(f, "Close", {kWindowSize.x - 130.0f, 44.0f},
                                         {220.0f, 52.0f}, "Options/Close");

    screen->window = window;
    screen->tabs = tabs;
    screen->closeButton = close;
    screen->scope = keys;
    // The references were not set yet when the component was added, so this call is what attaches
    // the Close and cancel listeners.
    screen->BindControls();
    // Hidden directly rather than through Close(), so building raises no openChanged and saves
    // nothing. The root stays active because OptionsScreen must hear the options event and key
    // while the window is hidden.
    window->SetActive(false);
    return root;
}
