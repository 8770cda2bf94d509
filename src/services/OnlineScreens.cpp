/*
 * Builds a canvas holding a menu and the screens it opens, and wires their buttons. Build creates
 * the menu, calls one helper per screen, then connects the menu's buttons to the finished screens.
 * The helpers follow one pattern: make a popup, switch it off, add its component, then hand that
 * component pointers to the texts, rows and fields it will fill. Listeners reach their targets
 * through ObjectPtr or a fresh singleton lookup, so a click after a target is gone does nothing.
 */
#include "services/OnlineScreens.h"

#include <string>

#include "menus/CloudPanelPrefab.h"
#include "menus/OnlineOptionsPanel.h"
#include "menus/PopupFrame.h"
#include "menus/art/PanelKit.h"
#include "platform/net/ServicesProtocol.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/AchievementNotice.h"
#include "services/AchievementsScreen.h"
#include "services/LeaderboardScreen.h"
#include "services/OnlineContent.h"
#include "services/OnlineMenu.h"
#include "services/Rate.h"
#include "services/RatePrefab.h"
#include "services/ShareAction.h"
#include "services/ZedudarAchievements.h"

namespace {

/// The UI layer.
constexpr int kUiLayer = 5;
constexpr glm::vec2 kMenuSize{520.0f, 640.0f};
constexpr glm::vec2 kMenuButton{360.0f, 50.0f};
constexpr glm::vec2 kScreenSize{820.0f, 620.0f};
constexpr glm::vec2 kCloseSize{200.0f, 50.0f};
constexpr int kAchievementRows = 7;
constexpr int kLeaderboardRows = 8;
constexpr int kLongestAddress = 200;

// Runs `call` on `target` at each click. The listener keeps an ObjectPtr rather than the bare
// pointer, because the button may outlive its target. `button` itself must not be null.
template <class T, class Fn>
void OnClick(Button* button, T* target, Fn call) {
    ObjectPtr<T> owner(target);
    button->onClick.AddListener([owner, call] {
        if (T* t = owner.Get()) call(*t);
    });
}

// The x position is half the box's width, so the same call serves boxes of different sizes: 260 in
// the menu's 520, 410 in a screen's 820.
Button* CloseButton(Transform& box, glm::vec2 boxSize) {
    return PanelKit::PushButton(box, "Close", {boxSize.x * 0.5f, 42.0f}, kCloseSize, "CLOSE");
}

AchievementsScreen* BuildAchievements(Transform& canvas) {
    const PopupFrame::Parts popup =
        PopupFrame::Build(canvas, "AchievementsScreen", kScreenSize, "ACHIEVEMENTS");
    // Switched off before the component is added, so the screen is not on view while it is put
    // together.
    popup.root->SetActive(false);
    auto* screen = popup.root->AddComponent<AchievementsScreen>();
    Transform& box = *popup.box;
    screen->statusText = PanelKit::Caption(box, "Status", {330.0f, 540.0f}, {560.0f, 24.0f}, "");
    screen->statusText->alignment = TextAnchor::MiddleLeft;
    screen->countText = PanelKit::Value(box, "Count", {720.0f, 540.0f}, {120.0f, 32.0f},
                                        PanelKit::kValueSize, TextAnchor::MiddleRight);
    // The loop below compares each row's index with the number of achievements, so the list has to
    // be loaded first; an empty one would leave every row hidden.
    ZedudarAchievements::EnsureLoaded();
    // Seven rows are made whatever the number of achievements: with five, rows 0 to 4 stay visible
    // and 5 and 6 are switched off.
    for (int i = 0; i < kAchievementRows; ++i) {
        const glm::vec2 size{760.0f, 52.0f};
        // Rows step down by 58, from 486 for the first to 138 for the last; at a height of 52 that
        // leaves 6 between neighbours.
        Image* row = PanelKit::Frame(box, "Row" + std::to_string(i),
                                     {kScreenSize.x * 0.5f, 486.0f - 58.0f * i}, size, "row");
        // The tick and texts are made under the row's own transform, so switching the row's object
        // off hides them with it.
        AchievementsScreen::Row parts;
        parts.tick = PanelKit::Icon(row->transform(), "Tick", {32.0f, 26.0f}, {34.0f, 34.0f},
                                    "icon_tick_empty");
        parts.name = PanelKit::Label(row->transform(), "Name", {400.0f, 35.0f}, {660.0f, 24.0f}, "",
                                     PanelKit::kTextSize, TextAnchor::MiddleLeft);
        parts.name->fontStyle = FontStyle::Bold;
        parts.description =
            PanelKit::Label(row->transform(), "Description", {400.0f, 13.0f}, {660.0f, 18.0f}, "",
                            PanelKit::kCaptionSize, TextAnchor::MiddleLeft);
        parts.description->color = PanelKit::kDimColour;
        // A row without an achievement stays hidden.
        row->gameObject()->SetActive(i <
                                     static_cast<int>(ZedudarAchievements::dbAchievements.size()));
        screen->rows.push_back(parts);
    }
    OnClick(CloseButton(box, kScreenSize), screen, [](AchievementsScreen& s) { s.Close(); });
    return screen;
}

LeaderboardScreen* BuildLeaderboard(Transform& canvas) {
    const PopupFrame::Parts popup =
        PopupFrame::Build(canvas, "LeaderboardScreen", kScreenSize, "LEADERBOARD");
    // Off before the component is added: enabling this screen reads the board from the server,
    // which should wait until its texts and rows are in place and the player opens it.
    popup.root->SetActive(false);
    auto* screen = popup.root->AddComponent<LeaderboardScreen>();
    Transform& box = *popup.box;
    // The popup's heading doubles as the board title that Refresh rewrites. PopupFrame must keep
    // naming it "Title", since the result of the lookup is used directly.
    screen->titleText = box.Find("Title")->gameObject()->GetComponent<Text>();
    Button* experience = PanelKit::PushButton(box, "Experience", {270.0f, 536.0f}, {260.0f, 44.0f},
                                              "EXPERIENCE", "button", "icon_exp");
    Button* overall = PanelKit::PushButton(box, "Overall", {550.0f, 536.0f}, {260.0f, 44.0f},
                                           "OVERALL SCORE", "button", "icon_star");
    // Both buttons go through ShowBoard, which stores the board's name before reading, so a later
    // reopening shows the board chosen last.
    OnClick(experience, screen,
            [](LeaderboardScreen& s) { s.ShowBoard(ServicesProtocol::kExperienceBoard); });
    OnClick(overall, screen,
            [](LeaderboardScreen& s) { s.ShowBoard(ServicesProtocol::kOverallBoard); });
    screen->statusText = PanelKit::Caption(box, "Status", {kScreenSize.x * 0.5f, 494.0f},
                                           {kScreenSize.x - 80.0f, 24.0f}, "");
    for (int i = 0; i < kLeaderboardRows; ++i) {
        const glm::vec2 size{740.0f, 42.0f};
        // Rows step down by 46, from 452 to 130 for the eighth, leaving 4 between rows of height
        // 42.
        Image* row = PanelKit::Frame(box, "Row" + std::to_string(i),
                                     {kScreenSize.x * 0.5f, 452.0f - 46.0f * i}, size, "row");
        LeaderboardScreen::Row parts;
        // The frame is handed over as well as the texts, because SetRow hides unused rows through
        // it and changes its sprite for the player's own row.
        parts.frame = row;
        parts.rank = PanelKit::Value(row->transform(), "Rank", {44.0f, 21.0f}, {64.0f, 30.0f},
                                     PanelKit::kTextSize);
        parts.name = PanelKit::Label(row->transform(), "Name", {300.0f, 21.0f}, {400.0f, 30.0f}, "",
                                     PanelKit::kTextSize, TextAnchor::MiddleLeft);
        parts.value = PanelKit::Value(row->transform(), "Value", {620.0f, 21.0f}, {200.0f, 30.0f},
                                      PanelKit::kTextSize, TextAnchor::MiddleRight);
        // The number of rows added here is also the `limit` the screen sends to the server, so
        // `kLeaderboardRows` sets how many scores are asked for: 8.
        screen->rows.push_back(parts);
    }
    OnClick(CloseButton(box, kScreenSize), screen, [](LeaderboardScreen& s) { s.Close(); });
    return screen;
}

OnlineOptionsPanel* BuildOptions(Transform& canvas) {
    const glm::vec2 size{700.0f, 400.0f};
    const PopupFrame::Parts popup =
        PopupFrame::Build(canvas, "OnlineOptions", size, "ONLINE OPTIONS");
    popup.root->SetActive(false);
    auto* options = popup.root->AddComponent<OnlineOptionsPanel>();
    Transform& box = *popup.box;
    PanelKit::Caption(box, "AddressCaption", {size.x * 0.5f, 306.0f}, {size.x - 80.0f, 22.0f},
                      "SERVICES SERVER (HOST:PORT; EMPTY PLAYS OFFLINE)");
    InputField* field =
        PopupFrame::TextField(box, "Address", {size.x * 0.5f, 262.0f}, {size.x - 100.0f, 50.0f},
                              "127.0.0.1:8650", kLongestAddress, TextAnchor::MiddleLeft);
    options->addressField = field;
    // One ObjectPtr serves both listeners below; each copies it and tests it before calling the
    // panel.
    ObjectPtr<OnlineOptionsPanel> owner(options);
    // The text passed in is ignored: ApplyAddress takes no argument, and the panel already has the
    // field in `addressField`.
    field->onEndEdit.AddListener([owner](const std::string&) {
        if (OnlineOptionsPanel* o = owner.Get()) o->ApplyAddress();
    });

    Image* row =
        PanelKit::Frame(box, "Analytics", {size.x * 0.5f, 184.0f}, {size.x - 100.0f, 56.0f}, "row");
    // Lets the frame take pointer hits, so that a click on the row itself reaches the Toggle added
    // to it below.
    row->raycastTarget = true;
    PanelKit::Icon(row->transform(), "Box", {32.0f, 28.0f}, {34.0f, 34.0f}, "icon_tick_empty");
    // Same place and size as the empty box, and made after it, so the tick covers the box when on
    // and uncovers it when off.
    Image* check =
        PanelKit::Icon(row->transform(), "Check", {32.0f, 28.0f}, {34.0f, 34.0f}, "icon_tick");
    PanelKit::Label(row->transform(), "Label", {320.0f, 28.0f}, {500.0f, 30.0f},
                    "Send usage events to the server", PanelKit::kTextSize, TextAnchor::MiddleLeft);
    auto* toggle = row->gameObject()->AddComponent<Toggle>();
    // The row is the part that reacts to the pointer, while the tick is the part that shows the
    // value.
    toggle->targetGraphic = row;
    toggle->graphic = check;
    // Sets the starting value without raising `onValueChanged`, so that building the panel does
    // not pass for a choice made by the player.
    toggle->SetIsOnWithoutNotify(false);
    toggle->onValueChanged.AddListener([owner](bool on) {
        if (OnlineOptionsPanel* o = owner.Get()) o->SetAnalytics(on);
    });
    options->analyticsToggle = toggle;
    options->statusText =
        PanelKit::Caption(box, "Status", {size.x * 0.5f, 118.0f}, {size.x - 80.0f, 22.0f}, "");
    OnClick(CloseButton(box, size), options, [](OnlineOptionsPanel& o) { o.Close(); });
    return options;
}

AchievementNotice* BuildNotice(GameObject& canvas) {
    // The component sits on the canvas rather than on the banner, so switching the banner off does
    // not switch off the component that has to show it again.
    auto* notice = canvas.AddComponent<AchievementNotice>();
    Image* banner = PanelKit::Frame(canvas.transform(), "AchievementNotice", {640.0f, 636.0f},
                                    {560.0f, 76.0f}, "panel");
    PanelKit::Icon(banner->transform(), "Star", {44.0f, 38.0f}, {48.0f, 48.0f}, "icon_star");
    PanelKit::Caption(banner->transform(), "Caption", {310.0f, 54.0f}, {440.0f, 20.0f},
                      "ACHIEVEMENT UNLOCKED");
    notice->nameText =
        PanelKit::Value(banner->transform(), "Name", {310.0f, 26.0f}, {440.0f, 32.0f});
    notice->banner = banner->gameObject();
    banner->gameObject()->SetActive(false);
    return notice;
}

}  // namespace

// Screens are made in drawing order, as later children of the canvas cover earlier ones. The
// menu's clicks are connected only after the helpers have run, because OnClick needs the finished
// components.
OnlineScreens::Parts OnlineScreens::Build() {
    Parts parts;
    GameObject* canvas = GameObject::Create("OnlineCanvas");
    canvas->layer = kUiLayer;
    canvas->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    parts.canvas = canvas;
    Transform& root = canvas->transform();
    // Read once and shared by ShareAction and the rating popups, so both work from the same texts
    // and a bad file is logged only once per build.
    const OnlineContent content = OnlineContent::Load();

    // The menu first: every screen it opens is drawn over it.
    const PopupFrame::Parts menu = PopupFrame::Build(root, "OnlineMenu", kMenuSize, "ONLINE");
    menu.root->SetActive(false);
    // Added to the canvas, not to the panel it controls: its Update must keep running while the
    // panel is off, or F4 could not open the menu.
    parts.menu = canvas->AddComponent<OnlineMenu>();
    parts.menu->panel = menu.root;
    // Sits on the menu's root, beside the feedback label it is given below.
    parts.share = menu.root->AddComponent<ShareAction>();
    parts.share->content = content;
    Transform& box = *menu.box;
    // `labels`, `names` and the `buttons` indices used below go together by position: 0 is cloud
    // saves, 3 rating, 6 options. Inserting an entry means changing both arrays, the count of 7
    // and the later indices.
    const char* labels[] = {"CLOUD SAVES",   "ACHIEVEMENTS",  "LEADERBOARD",   "RATE CITYBUS",
                            "SHARE CITYBUS", "MAIL A FRIEND", "ONLINE OPTIONS"};
    const char* names[] = {"Cloud", "Achievements", "Leaderboard", "Rate",
                           "Share", "Mail",         "Options"};
    Button* buttons[7] = {};
    // Buttons step down by 60, from 540 to 180 for the seventh, which leaves 10 between buttons of
    // height 50 and room below for the two text lines and CLOSE.
    for (int i = 0; i < 7; ++i)
        buttons[i] = PanelKit::PushButton(box, names[i], {kMenuSize.x * 0.5f, 540.0f - 60.0f * i},
                                          kMenuButton, labels[i]);
    parts.share->feedback =
        PanelKit::Label(box, "Feedback", {kMenuSize.x * 0.5f, 130.0f}, {kMenuSize.x - 40.0f, 22.0f},
                        "", PanelKit::kCaptionSize);
    parts.share->feedback->color = PanelKit::kDimColour;
    parts.menu->statusText = PanelKit::Caption(box, "Status", {kMenuSize.x * 0.5f, 100.0f},
                                               {kMenuSize.x - 40.0f, 22.0f}, "");
    OnClick(CloseButton(box, kMenuSize), parts.menu, [](OnlineMenu& m) { m.Hide(); });

    // The cloud panel comes with its dialogs, so the whole set of parts goes to MakeOpenButton,
    // which takes the place of an OnClick call for button 0.
    const CloudPanelPrefab::Parts cloud = CloudPanelPrefab::Build(root);
    parts.cloud = cloud.panel;
    parts.cloudError = cloud.error;
    CloudPanelPrefab::MakeOpenButton(*buttons[0], cloud);
    parts.achievements = BuildAchievements(root);
    parts.leaderboard = BuildLeaderboard(root);
    parts.options = BuildOptions(root);
    // The rating prompt's popups belong to the start scene's "Rate".
    if (Rate* rate = Rate::getInstance()) RatePrefab::Build(root, *rate, content);

    OnClick(buttons[1], parts.achievements,
            [](AchievementsScreen& s) { s.gameObject()->SetActive(true); });
    // Activating is enough: the screen's OnEnable reads the board afresh each time it is opened.
    OnClick(buttons[2], parts.leaderboard,
            [](LeaderboardScreen& s) { s.gameObject()->SetActive(true); });
    // Looks Rate up at each click instead of capturing it, so the button follows whichever
    // instance exists then and does nothing when there is none.
    buttons[3]->onClick.AddListener([] {
        if (Rate* rate = Rate::getInstance()) rate->init();
    });
    // Sharing and mailing use the same ShareAction, and so the same content and feedback line.
    OnClick(buttons[4], parts.share, [](ShareAction& s) { s.Share(); });
    OnClick(buttons[5], parts.share, [](ShareAction& s) { s.Mail(); });
    OnClick(buttons[6], parts.options,
            [](OnlineOptionsPanel& o) { o.gameObject()->SetActive(true); });
    // The notice and the error popup over everything.
    parts.notice = BuildNotice(*canvas);
    return parts;
}
