/*
 * Builds the game, graphics and controls pages of the options on a page object the caller
 * supplies. Each builder measures the page's top edge and places captions and widgets downwards
 * from it in two columns. Choices work on their own: each toggle carries a component with the
 * setting's value it stands for. Sliders and the steering arrows call SettingsPopup instead,
 * through listeners that first test whether it still exists. The popup's widget pointers are
 * filled in along the way.
 */
#include "menus/OptionsPages.h"

#include <string>
#include <vector>

#include "menus/ControlsChooser.h"
#include "menus/ControlsPanel.h"
#include "menus/LanguageChoice.h"
#include "menus/QualityFacts.h"
#include "menus/SteeringChoice.h"
#include "menus/VibrationNote.h"
#include "menus/art/PanelKit.h"
#include "menus/detail/OptionsKit.h"
#include "menus/ui/UIButton.h"
#include "menus/ui/UIText.h"
#include "menus/ui/UIToggle.h"
#include "persistence/GameSettingsCameraRotation.h"
#include "persistence/GameSettingsGraphicsQuality.h"
#include "persistence/GameSettingsMetrics.h"
#include "persistence/GameSettingsVibration.h"
#include "persistence/SettingsPopup.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ToggleGroup.h"

namespace OptionsPages {

namespace {

using Kit = PanelKit;

// With a width of 480 the left column spans x 30 to 510 and the right one 550 to 1030, which
// leaves 40 between them.
constexpr float kLeftX = 270.0f;
constexpr float kRightX = 790.0f;
constexpr float kColumnWidth = 480.0f;
constexpr glm::vec2 kChoiceSize{150.0f, 46.0f};
constexpr glm::vec2 kCaptionSize{kColumnWidth, 24.0f};
// Above zero, so the slider can't bring the sensitivity down to nothing.
constexpr float kSensitivityMin = 0.25f;
constexpr float kSensitivityMax = 2.0f;
/// The on-screen controls' pictures: one card each, side by side.
constexpr float kCardWidth = 300.0f;
constexpr float kCardHeight = 150.0f;

// Positions on a page count up from its bottom, so its height is also the y of its top edge.
// sizeDelta equals the height only while the page's anchors aren't stretched vertically; the page
// needs a fixed size.
float Top(Transform& page) {
    return page.gameObject()->GetComponent<RectTransform>()->sizeDelta.y;
}

// An empty row one column wide that holds the group. The choices are made as its children and are
// each handed the group, which ties them into one selection.
ToggleGroup* Group(Transform& page, const std::string& name, glm::vec2 center) {
    GameObject* row = Kit::Element(page, name, center, {kColumnWidth, kChoiceSize.y});
    return row->AddComponent<ToggleGroup>();
}

/// The place of choice `index` of `count` side by side, centred in a row
/// of the column.
glm::vec2 ChoiceAt(int index, int count) {
    // Two choices take 2 * 150 + 12 = 312 of the 480, so left is 84 and the centres are at x 159
    // and 321. Three take 474 and just fit. Four would take 636, which makes left -78 and lets the
    // row stick out on both sides.
    constexpr float kGap = 12.0f;
    const float width =
        static_cast<float>(count) * kChoiceSize.x + static_cast<float>(count - 1) * kGap;
    const float left = (kColumnWidth - width) * 0.5f;
    return {left + kChoiceSize.x * 0.5f + static_cast<float>(index) * (kChoiceSize.x + kGap),
            kChoiceSize.y * 0.5f};
}

// Adds an On and an Off toggle for one setting. Setting must be a component with a state member of
// type Value, and Value must have the enumerators ON and OFF; the same code then serves camera
// rotation and vibration.
template <class Setting, class Value>
void OnOffChoice(Transform& page, const std::string& name, float y, float columnX) {
    ToggleGroup* group = Group(page, name, {columnX, y});
    Transform& row = group->transform();
    const struct {
        const char* name;
        const char* key;
        Value value;
    } kChoices[] = {{"On", "Options/On", Value::ON}, {"Off", "Options/Off", Value::OFF}};
    for (int i = 0; i < 2; ++i) {
        UIToggle* toggle = OptionsKit::Choice(row, kChoices[i].name, ChoiceAt(i, 2), kChoiceSize,
                                              kChoices[i].key, *group);
        toggle->gameObject()->AddComponent<Setting>()->state = kChoices[i].value;
    }
}

// Makes one toggle for each language that Localization lists, so a new language appears here
// without a change. The row has room for three at the present choice size.
void LanguageRow(Transform& page, float y) {
    ToggleGroup* group = Group(page, "Languages", {kLeftX, y});
    const std::vector<Localization::Language>& languages = Localization::Languages();
    const int count = static_cast<int>(languages.size());
    for (int i = 0; i < count; ++i) {
        const Localization::Language& language = languages[static_cast<std::size_t>(i)];
        UIToggle* toggle = OptionsKit::Choice(group->transform(), "Language_" + language.code,
                                              ChoiceAt(i, count), kChoiceSize, "", *group);
        // Each language is named in its own words.
        toggle->GetComponentInChildren<UIText>()->SetText(language.name);
        // LanguageChoice compares code with the current language in Start, not when it is added,
        // so assigning it right after AddComponent is early enough.
        toggle->gameObject()->AddComponent<LanguageChoice>()->code = language.code;
    }
}

// Both toggles carry the same component and differ only in the metric they are given.
void UnitsRow(Transform& page, float y) {
    ToggleGroup* group = Group(page, "Units", {kRightX, y});
    const struct {
        const char* name;
        const char* key;
        GameSettingsMetrics::MetricTypes metric;
    } kUnits[] = {
        {"Metric", "Options/Units/Metric", GameSettingsMetrics::MetricTypes::METRIC},
        {"Imperial", "Options/Units/Imperial", GameSettingsMetrics::MetricTypes::IMPERIAL}};
    for (int i = 0; i < 2; ++i) {
        UIToggle* toggle = OptionsKit::Choice(group->transform(), kUnits[i].name, ChoiceAt(i, 2),
                                              kChoiceSize, kUnits[i].key, *group);
        toggle->gameObject()->AddComponent<GameSettingsMetrics>()->metric = kUnits[i].metric;
    }
}

}  // namespace

// Fills the left column with sound and language, the right one with units, camera rotation and
// vibration. The popup receives the two sliders; the other settings are handled by the components
// on their toggles.
void BuildGame(Transform& page, SettingsPopup& popup) {
    const float top = Top(page);
    OptionsKit::Caption(page, "SoundCaption", {kLeftX, top - 24.0f}, kCaptionSize, "Options/Sound");
    popup.soundSlider = OptionsKit::SliderRow(page, "Sound", {kLeftX, top - 66.0f}, kColumnWidth,
                                              "Options/Sound/Effects", 0.0f, 1.0f);
    popup.musicSlider = OptionsKit::SliderRow(page, "Music", {kLeftX, top - 116.0f}, kColumnWidth,
                                              "Options/Sound/Music", 0.0f, 1.0f);
    Slider* sound = popup.soundSlider.Get();
    Slider* music = popup.musicSlider.Get();
    // The listeners capture this pointer by value instead of the popup reference, which could
    // dangle if a slider outlived the popup. Once the popup is gone the test fails and a moved
    // slider does nothing.
    ObjectPtr<SettingsPopup> settings = &popup;
    // The new value is dropped because the popup already holds the slider. The listener is added
    // after the slider has been made with its range, so that setup can't call SoundChanged.
    sound->onValueChanged.AddListener([settings](float) {
        if (settings) settings->SoundChanged();
    });
    music->onValueChanged.AddListener([settings](float) {
        if (settings) settings->MusicChanged();
    });
    OptionsKit::Caption(page, "LanguageCaption", {kLeftX, top - 176.0f}, kCaptionSize,
                        "Options/Language");
    LanguageRow(page, top - 216.0f);

    // Sections in this column repeat every 100 units: a caption at top - 24, its choices 40 lower
    // at top - 64, the next caption at top - 124.
    OptionsKit::Caption(page, "UnitsCaption", {kRightX, top - 24.0f}, kCaptionSize,
                        "Options/Units");
    UnitsRow(page, top - 64.0f);
    OptionsKit::Caption(page, "RotationCaption", {kRightX, top - 124.0f}, kCaptionSize,
                        "Options/CameraRotation");
    OnOffChoice<GameSettingsCameraRotation, GameSettingsCameraRotation::CameraRotation>(
        page, "CameraRotation", top - 164.0f, kRightX);
    OptionsKit::Caption(page, "VibrationCaption", {kRightX, top - 224.0f}, kCaptionSize,
                        "Options/Vibration");
    OnOffChoice<GameSettingsVibration, GameSettingsVibration::VibrationState>(
        page, "Vibration", top - 264.0f, kRightX);
    // Starts blank and is handed to VibrationNote below, which sits on the page itself and not on
    // the label.
    UIText* note = OptionsKit::Label(page, "VibrationNote", {kRightX, top - 308.0f},
                                     {kColumnWidth, 30.0f}, "", 16, TextAnchor::MiddleCenter);
    note->color = PanelKit::kDimColour;
    auto* pads = page.gameObject()->AddComponent<VibrationNote>();
    pads->note = note;
}

// Takes no popup: the quality toggles carry their own setting component, and the figures on the
// right belong to QualityFacts.
void BuildGraphics(Transform& page) {
    const float top = Top(page);
    OptionsKit::Caption(page, "QualityCaption", {kLeftX, top - 24.0f}, kCaptionSize,
                        "Options/Graphics/Quality");
    ToggleGroup* group = Group(page, "Quality", {kLeftX, top - 64.0f});
    const struct {
        const char* name;
        const char* key;
        GameSettingsGraphicsQuality::QualityTypes quality;
    } kLevels[] = {
        {"Low", "Options/Graphics/Low", GameSettingsGraphicsQuality::QualityTypes::LOW},
        {"Medium", "Options/Graphics/Medium", GameSettingsGraphicsQuality::QualityTypes::MEDIUM},
        {"High", "Options/Graphics/High", GameSettingsGraphicsQuality::QualityTypes::HIGH}};
    for (int i = 0; i < 3; ++i) {
        UIToggle* toggle = OptionsKit::Choice(group->transform(), kLevels[i].name, ChoiceAt(i, 3),
                                              kChoiceSize, kLevels[i].key, *group);
        toggle->gameObject()->AddComponent<GameSettingsGraphicsQuality>()->quality =
            kLevels[i].quality;
    }
    UIText* about = OptionsKit::Label(page, "About", {kLeftX, top - 150.0f}, {kColumnWidth, 90.0f},
                                      "Options/Graphics/About", 17, TextAnchor::UpperLeft);
    about->color = PanelKit::kDimColour;

    OptionsKit::Caption(page, "DrawnCaption", {kRightX, top - 24.0f}, kCaptionSize,
                        "Options/Graphics/Drawn");
    // One component serves the whole table; the loop below gives it the label of each row.
    auto* facts = page.gameObject()->AddComponent<QualityFacts>();
    const struct {
        const char* name;
        const char* key;
        // Says which QualityFacts member receives the row's value label, so the loop can fill
        // different members with the same code. A new fact needs an entry here and a higher loop
        // bound.
        ObjectPtr<Text> QualityFacts::*field;
    } kFacts[] = {
        {"Resolution", "Options/Graphics/Resolution", &QualityFacts::resolution},
        {"Shadows", "Options/Graphics/Shadows", &QualityFacts::shadows},
        {"AntiAliasing", "Options/Graphics/AntiAliasing", &QualityFacts::antiAliasing},
        {"DrawDistance", "Options/Graphics/DrawDistance", &QualityFacts::drawDistance},
        {"Lights", "Options/Graphics/Lights", &QualityFacts::lights},
        {"Rain", "Options/Graphics/Rain", &QualityFacts::rain},
    };
    for (int i = 0; i < 6; ++i) {
        // Rows are 36 high and 40 apart, which leaves 4 between them: the first is centred at top
        // - 62, the sixth at top - 262.
        const float y = top - 62.0f - 40.0f * static_cast<float>(i);
        GameObject* row = Kit::Element(page, std::string("Fact") + kFacts[i].name, {kRightX, y},
                                       {kColumnWidth, 36.0f});
        Kit::Frame(row->transform(), "Back", {kColumnWidth * 0.5f, 18.0f}, {kColumnWidth, 36.0f},
                   "row");
        OptionsKit::Label(row->transform(), "Name", {150.0f, 18.0f}, {270.0f, 36.0f}, kFacts[i].key,
                          18);
        UIText* value = OptionsKit::Label(row->transform(), "Value", {370.0f, 18.0f},
                                          {200.0f, 36.0f}, "", 18, TextAnchor::MiddleRight);
        value->fontStyle = FontStyle::Bold;
        value->color = PanelKit::kValueColour;
        (facts->*kFacts[i].field) = value;
    }
}

// The left column shows the on-screen layouts as a strip of cards with a chooser under it, the
// right one the steering kind and its sensitivity. The layout is handled by ControlsPanel and
// ControlsChooser, the steering by the popup.
void BuildControls(Transform& page, SettingsPopup& popup) {
    const float top = Top(page);
    OptionsKit::Caption(page, "SchemeCaption", {kLeftX, top - 24.0f}, kCaptionSize,
                        "Options/Controls/Scheme");
    // The pictures of the three layouts side by side behind a window one wide.
    GameObject* window =
        Kit::Element(page, "SchemeWindow", {kLeftX, top - 130.0f}, {kCardWidth, kCardHeight});
    // Clips the strip, 900 wide, to the window's 300, so that one card shows at a time.
    window->AddComponent<RectMask>();
    GameObject* strip = Kit::Element(window->transform(), "Strip", {0.0f, kCardHeight * 0.5f},
                                     {kCardWidth * 3.0f, kCardHeight});
    // With the pivot on the left edge, the strip's x is where its first card begins: 0 shows the
    // first card, and each further -300 brings in the next.
    strip->GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};
    const struct {
        const char* name;
        const char* title;
        const char* about;
        const char* icon;
    } kCards[] = {
        {"Left", "Options/Controls/Left", "Options/Controls/LeftAbout", "icon_arrow"},
        {"Right", "Options/Controls/Right", "Options/Controls/RightAbout", "icon_arrow"},
        {"Tilt", "Options/Controls/Tilt", "Options/Controls/TiltAbout", "icon_wheel"},
    };
    for (int i = 0; i < 3; ++i) {
        // The centre of each card's slot in the strip: 150, 450 and 750. The card is 12 narrower
        // than its slot, which leaves a gap between neighbours.
        const float x = kCardWidth * (static_cast<float>(i) + 0.5f);
        Image* card = Kit::Frame(strip->transform(), kCards[i].name, {x, kCardHeight * 0.5f},
                                 {kCardWidth - 12.0f, kCardHeight - 8.0f}, "row");
        Transform& c = card->transform();
        Image* icon = Kit::Icon(c, "Icon", {44.0f, kCardHeight * 0.5f + 20.0f}, {48.0f, 48.0f},
                                kCards[i].icon);
        // The left-hand layout's arrow points left.
        if (i == 0) icon->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
        UIText* title = OptionsKit::Label(c, "Title", {170.0f, kCardHeight * 0.5f + 20.0f},
                                          {190.0f, 40.0f}, kCards[i].title, 20);
        title->fontStyle = FontStyle::Bold;
        // Centred at 144, the middle of the card's real width of 288, not of its 300 slot; at 264
        // wide the text keeps 12 units free at each side.
        UIText* about = OptionsKit::Label(c, "About", {(kCardWidth - 12.0f) * 0.5f, 36.0f},
                                          {kCardWidth - 36.0f, 56.0f}, kCards[i].about, 15,
                                          TextAnchor::MiddleCenter);
        about->color = PanelKit::kDimColour;
    }
    GameObject* chooser =
        OptionsKit::Chooser(page, "Scheme", {kLeftX, top - 236.0f}, kCardWidth + 120.0f);
    // The chooser must have children named "Prev", "Next" and "Value". They are looked up by name
    // and used directly, here and again for the steering chooser.
    for (const char* side : {"Prev", "Next"}) {
        GameObject* button = chooser->transform().Find(side)->gameObject();
        auto* step = button->AddComponent<ControlsPanel>();
        // The std::string makes this compare characters; two const char pointers would be compared
        // by address.
        step->buttonType = std::string(side) == "Prev" ? ControlsPanel::ButtonType::PREV
                                                       : ControlsPanel::ButtonType::NEXT;
        step->controlPanel = &strip->transform();
    }
    auto* shown = chooser->AddComponent<ControlsChooser>();
    shown->strip = strip->GetComponent<RectTransform>();
    shown->name = chooser->transform().Find("Value")->gameObject()->GetComponent<UIText>();
    // The strip's x for each layout: 0, -300 and -600. These positions and the nameKeys added
    // below follow the order of kCards, so a reordered or added card has to change both lists
    // alike.
    shown->positions = {0.0f, -kCardWidth, -2.0f * kCardWidth};
    for (const auto& card : kCards)
        shown->nameKeys.push_back(card.title);

    OptionsKit::Caption(page, "SteeringCaption", {kRightX, top - 24.0f}, kCaptionSize,
                        "Options/Controls/Steering");
    GameObject* steering = OptionsKit::Chooser(page, "Steering", {kRightX, top - 66.0f}, 420.0f);
    popup.steering = steering->transform().Find("Value")->gameObject()->GetComponent<UIText>();
    auto* names = steering->AddComponent<SteeringChoice>();
    names->popup = &popup;
    names->nameKeys = {"Options/Steering/Tilt", "Options/Steering/Buttons",
                       "Options/Steering/Wheel"};
    // Fills the popup's names in the order of nameKeys, so an index means the same steering kind
    // in both. The texts are looked up once, in the language current while the page is built;
    // SteeringChoice keeps the keys.
    for (const std::string& key : names->nameKeys)
        popup.steeringName.push_back(Localization::Get(key));
    ObjectPtr<SettingsPopup> settings = &popup;
    // The argument is the step through the steering kinds, -1 for Prev and 1 for Next. What
    // happens at either end of the list is left to SettingsPopup.
    steering->transform().Find("Prev")->gameObject()->GetComponent<UIButton>()->onClick.AddListener(
        [settings] {
            if (settings) settings->SteeringChanged(-1);
        });
    steering->transform().Find("Next")->gameObject()->GetComponent<UIButton>()->onClick.AddListener(
        [settings] {
            if (settings) settings->SteeringChanged(1);
        });
    popup.sensitivitySlider =
        OptionsKit::SliderRow(page, "Sensitivity", {kRightX, top - 126.0f}, kColumnWidth,
                              "Options/Controls/Sensitivity", kSensitivityMin, kSensitivityMax);
    // The slider is stored in the popup before its listener is added, so the popup already has it
    // when SensitivityChanged first runs.
    popup.sensitivitySlider->onValueChanged.AddListener([settings](float) {
        if (settings) settings->SensitivityChanged();
    });
    UIText* note =
        OptionsKit::Label(page, "SteeringNote", {kRightX, top - 200.0f}, {kColumnWidth, 80.0f},
                          "Options/Controls/Note", 16, TextAnchor::UpperLeft);
    note->color = PanelKit::kDimColour;
}

}  // namespace OptionsPages
