/*
 * Builds the HUD's controller, its pause button and the four modal pages, then ties them together.
 * Each page is a Kit::Modal whose "Card" child holds the contents; it is switched off as soon as
 * it is made and filled while hidden. Build fixes the order: the controller first, since the
 * others point to it, then the info and confirm pages, which the pause menu refers to, then pause
 * and settings. Finally the controller receives the page objects it shows and hides.
 */
#include "busline/HudPanels.h"

#include <string>

#include "busline/ConfirmPanel.h"
#include "busline/GameUIController.h"
#include "busline/HudScale.h"
#include "busline/HudSettingsPanel.h"
#include "busline/InfoPanel.h"
#include "busline/PauseMenu.h"
#include "menus/art/PanelKit.h"
#include "persistence/GameSettingsGraphicsQuality.h"
#include "persistence/GameSettingsMetrics.h"
#include "persistence/GameSettingsVibration.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {

using Kit = PanelKit;

constexpr glm::vec2 kCornerGroup{60.0f, 60.0f};
constexpr glm::vec2 kCornerButton{52.0f, 52.0f};
constexpr glm::vec2 kPauseCard{460.0f, 520.0f};
constexpr glm::vec2 kSettingsCard{560.0f, 400.0f};
constexpr glm::vec2 kInfoCard{760.0f, 560.0f};
constexpr glm::vec2 kConfirmCard{560.0f, 250.0f};
constexpr glm::vec2 kMenuButton{320.0f, 56.0f};
constexpr float kMenuStep = 64.0f;

// The result of Find is dereferenced unchecked, so the page must come from Kit::Modal and keep its
// "Card" child.
Transform& CardOf(GameObject& page) {
    return *page.transform().Find("Card");
}

/// A card's heading: its glyph at the left, the title in the middle.
void Heading(Transform& card, glm::vec2 cardSize, const std::string& icon,
             const std::string& title) {
    // 44 below the card's top edge, as y runs upwards. The title is 160 narrower than the card and
    // centred, so it begins 80 from the left, clear of the icon, which ends at 70.
    const float y = cardSize.y - 44.0f;
    Kit::Icon(card, "TitleIcon", {50.0f, y}, {40.0f, 40.0f}, icon);
    Text* text = Kit::Label(card, "Title", {cardSize.x * 0.5f, y}, {cardSize.x - 160.0f, 50.0f},
                            title, Kit::kTitleSize);
    text->fontStyle = FontStyle::Bold;
}

/// One choice of a row of the settings: a "row" frame lit ("row_active")
/// while it is the one chosen.
GameObject* Choice(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
                   const std::string& label, ToggleGroup& group) {
    GameObject* object = Kit::Element(parent, name, center, size);
    Image* frame = object->AddComponent<Image>();
    frame->sprite = "row";
    frame->type = Image::Type::Sliced;
    // The lit frame covers the plain one at full size and becomes the toggle's graphic, so it
    // shows only while the choice is on. The label is made after it and stays readable in both
    // states.
    Image* lit = Kit::Frame(object->transform(), "On", size * 0.5f, size, "row_active");
    Kit::Label(object->transform(), "Label", size * 0.5f, size - glm::vec2(12.0f, 8.0f), label, 18)
        ->fontStyle = FontStyle::Bold;
    auto* toggle = object->AddComponent<Toggle>();
    toggle->targetGraphic = frame;
    toggle->graphic = lit;
    // Joining the group is what makes the choices of one row exclude each other; a choice given
    // another row's group would switch that row off instead.
    toggle->SetGroup(&group);
    return object;
}

// Returns the group on the row's element, which serves both as the parent of the choices and as
// the group they join. Choice positions are therefore relative to the row, not to the card.
ToggleGroup& Row(Transform& card, const std::string& name, float y, const std::string& caption) {
    Kit::Label(card, name + "Caption", {100.0f, y}, {170.0f, 40.0f}, caption, 18,
               TextAnchor::MiddleLeft);
    return *Kit::Element(card, name, {370.0f, y}, {360.0f, 50.0f})->AddComponent<ToggleGroup>();
}

}  // namespace

HudPanels::Parts HudPanels::Build(Transform& canvas) {
    // Stays in force until Build returns, so it also covers the references filled in at the end.
    AwakeDeferral deferral;
    Parts parts;
    // The name must match the one GameUIController::getInstance looks up. The object draws
    // nothing, hence the zero size.
    GameObject* object = Kit::Element(canvas, "GameUIController", {0.0f, 0.0f}, {0.0f, 0.0f});
    parts.controller = object->AddComponent<GameUIController>();
    BuildCornerButtons(canvas, parts);
    // These two precede the pause panel because BuildPausePanel copies `parts.info` and
    // `parts.confirm` into its menu; built later, they would not be there to copy.
    parts.info = &BuildInfoPanel(canvas);
    parts.confirm = &BuildConfirmPanel(canvas);
    parts.pause = &BuildPausePanel(canvas, parts);
    parts.settings = &BuildSettingsPanel(canvas, parts);
    // The questions and notices open over the panel that asked them.
    parts.info->transform().SetAsLastSibling();
    // Moved last after the info panel, so a question also lies above an open notice.
    parts.confirm->transform().SetAsLastSibling();
    // Until these are set, the controller's Show calls for the pages skip an empty pointer.
    GameUIController& c = *parts.controller;
    c.infoPanel = parts.info->gameObject();
    c.confirmPanel = parts.confirm->gameObject();
    c.pausePanel = parts.pause->gameObject();
    c.settingsPanel = parts.settings->gameObject();
    return parts;
}

void HudPanels::BuildCornerButtons(Transform& canvas, Parts& parts) {
    GameObject* corner =
        Kit::Pinned(canvas, "CornerButtons", {1.0f, 1.0f}, {-6.0f, -8.0f}, kCornerGroup);
    corner->AddComponent<HudScale>();
    Transform& t = corner->transform();
    // The camera's button is the camera controls' own (`CameraHud`).
    parts.pauseButton =
        Kit::IconButton(t, "Pause", kCornerGroup * 0.5f, kCornerButton, "icon_pause");
    // The listener captures its own handle by value: `parts` is a local of Build and is gone by
    // the time of a click, and the check covers a controller destroyed before the button.
    ObjectPtr<GameUIController> controller = parts.controller;
    parts.pauseButton->onClick.AddListener([controller] {
        if (GameUIController* hud = controller.Get()) hud->ShowPause();
    });
}

PauseMenu& HudPanels::BuildPausePanel(Transform& canvas, Parts& parts) {
    GameObject* page = Kit::Modal(canvas, "PausePanel", kPauseCard);
    // Switched off before its components are added, so they are first enabled when the page is
    // opened, with their references in place.
    page->SetActive(false);
    Transform& card = CardOf(*page);
    Heading(card, kPauseCard, "icon_pause", "Paused");
    const float aboard = kPauseCard.y - 104.0f;
    Kit::Icon(card, "AboardIcon", {110.0f, aboard}, {32.0f, 32.0f}, "icon_passengers");
    Kit::Label(card, "Aboard", {235.0f, aboard}, {200.0f, 32.0f}, "Passengers aboard", 18,
               TextAnchor::MiddleLeft);
    // The plain count lives on this page but belongs to the controller, which keeps it up to date
    // even while the page is hidden.
    parts.controller->passangersCount =
        Kit::Value(card, "AboardCount", {375.0f, aboard}, {70.0f, 34.0f}, 24);
    auto* menu = page->AddComponent<PauseMenu>();
    menu->controller = parts.controller;
    menu->confirm = parts.confirm;
    menu->info = parts.info;
    struct Entry {
        const char* name;
        const char* label;
        const char* sprite;
        const char* icon;
        // Points at the PauseMenu field that receives the button, so one loop can build the
        // buttons and fill the menu. The menu must therefore exist before the table.
        ObjectPtr<Button>* button;
    };
    const Entry entries[] = {
        {"Resume", "Resume", "button_go", "icon_play", &menu->resumeButton},
        {"Restart", "Restart", "button", "icon_restart", &menu->restartButton},
        {"Settings", "Settings", "button", "icon_settings", &menu->settingsButton},
        {"Keys", "Keys", "button_plain", "icon_keys", &menu->keysButton},
        {"Menu", "Menu", "button_plain", "icon_menu", &menu->menuButton},
    };
    // The count sits at y 416, so the buttons are centred at 346, 282, 218, 154 and 90, each 56
    // high with 8 between. A sixth would be centred at 26 and reach below the card's edge, so it
    // needs a taller card.
    float y = aboard - 70.0f;
    for (const Entry& e : entries) {
        *e.button = Kit::PushButton(card, e.name, {kPauseCard.x * 0.5f, y}, kMenuButton, e.label,
                                    e.sprite, e.icon);
        y -= kMenuStep;
    }
    return *menu;
}

// Each choice carries its own settings component holding the one value it stands for, so a new
// option is one more Choice in its row. The rows lie 64 apart, at 290, 226 and 162, above the two
// buttons at 66.
HudSettingsPanel& HudPanels::BuildSettingsPanel(Transform& canvas, Parts& parts) {
    GameObject* page = Kit::Modal(canvas, "SettingsPanel", kSettingsCard);
    page->SetActive(false);
    Transform& card = CardOf(*page);
    Heading(card, kSettingsCard, "icon_settings", "Settings");
    using Metric = GameSettingsMetrics::MetricTypes;
    ToggleGroup& units = Row(card, "Units", 290.0f, "Speed in");
    Choice(units.transform(), "Kmh", {115.0f, 25.0f}, {160.0f, 46.0f}, "km/h", units)
        ->AddComponent<GameSettingsMetrics>()
        ->metric = Metric::METRIC;
    Choice(units.transform(), "Mph", {285.0f, 25.0f}, {160.0f, 46.0f}, "mph", units)
        ->AddComponent<GameSettingsMetrics>()
        ->metric = Metric::IMPERIAL;
    using Quality = GameSettingsGraphicsQuality::QualityTypes;
    ToggleGroup& quality = Row(card, "Quality", 226.0f, "Graphics");
    const std::pair<const char*, Quality> levels[] = {
        {"Low", Quality::LOW}, {"Medium", Quality::MEDIUM}, {"High", Quality::HIGH}};
    // Centres fall at 62, 180 and 298; with choices 112 wide and a step of 118, that leaves 6
    // between them inside the row's 360.
    float x = 62.0f;
    for (const auto& [label, level] : levels) {
        Choice(quality.transform(), label, {x, 25.0f}, {112.0f, 46.0f}, label, quality)
            ->AddComponent<GameSettingsGraphicsQuality>()
            ->quality = level;
        x += 118.0f;
    }
    using Rumble = GameSettingsVibration::VibrationState;
    ToggleGroup& rumble = Row(card, "Rumble", 162.0f, "Pad rumble");
    Choice(rumble.transform(), "On", {115.0f, 25.0f}, {160.0f, 46.0f}, "On", rumble)
        ->AddComponent<GameSettingsVibration>()
        ->state = Rumble::ON;
    Choice(rumble.transform(), "Off", {285.0f, 25.0f}, {160.0f, 46.0f}, "Off", rumble)
        ->AddComponent<GameSettingsVibration>()
        ->state = Rumble::OFF;
    // Added after the rows, this component needs only the controller and the two buttons; the
    // choices look after themselves.
    auto* panel = page->AddComponent<HudSettingsPanel>();
    panel->controller = parts.controller;
    panel->optionsButton = Kit::PushButton(card, "AllOptions", {170.0f, 66.0f}, {250.0f, 56.0f},
                                           "All options", "button", "icon_options");
    panel->backButton = Kit::PushButton(card, "Back", {420.0f, 66.0f}, {190.0f, 56.0f}, "Back",
                                        "button_plain", "icon_play");
    return *panel;
}

InfoPanel& HudPanels::BuildInfoPanel(Transform& canvas) {
    GameObject* page = Kit::Modal(canvas, "InfoPanel", kInfoCard);
    page->SetActive(false);
    Transform& card = CardOf(*page);
    // The title starts empty because the panel is reused for different notices and its text is set
    // when one is shown.
    Heading(card, kInfoCard, "icon_info", "");
    auto* panel = page->AddComponent<InfoPanel>();
    // Heading returns nothing, so its label is fetched by the name it was given there; renaming
    // "Title" in Heading would leave this Find without a result.
    panel->title = card.Find("Title")->gameObject()->GetComponent<Text>();
    // The text area covers y 102 to 482, between the OK button, which ends at 82, and the title,
    // which begins at 491. Text starts at the top left, so short messages stay under the heading.
    panel->message = Kit::Label(card, "Message", {kInfoCard.x * 0.5f, 292.0f}, {700.0f, 380.0f}, "",
                                15, TextAnchor::UpperLeft);
    panel->okButton = Kit::PushButton(card, "Ok", {kInfoCard.x * 0.5f, 54.0f}, {200.0f, 56.0f},
                                      "OK", "button_go");
    return *panel;
}

ConfirmPanel& HudPanels::BuildConfirmPanel(Transform& canvas) {
    GameObject* page = Kit::Modal(canvas, "ConfirmPanel", kConfirmCard);
    page->SetActive(false);
    Transform& card = CardOf(*page);
    // This card has no heading: the icon ends at x 82 and the question begins at 95, taking the
    // remaining width.
    Kit::Icon(card, "Icon", {56.0f, 172.0f}, {52.0f, 52.0f}, "icon_question");
    auto* panel = page->AddComponent<ConfirmPanel>();
    panel->question =
        Kit::Label(card, "Question", {310.0f, 168.0f}, {430.0f, 110.0f}, "", Kit::kTextSize);
    // The buttons are centred 110 either side of the card's middle at 280, which leaves 20 between
    // them.
    panel->yesButton =
        Kit::PushButton(card, "Yes", {170.0f, 56.0f}, {200.0f, 56.0f}, "Yes", "button_go");
    panel->noButton =
        Kit::PushButton(card, "No", {390.0f, 56.0f}, {200.0f, 56.0f}, "No", "button_plain");
    return *panel;
}
