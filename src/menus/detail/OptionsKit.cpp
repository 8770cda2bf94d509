/*
 * Builds the rows and controls of option screens, with texts that take a localization key instead
 * of fixed wording. Elements are placed through PanelKit, then given the menu's own text, button
 * and toggle components, with a click sound on buttons and toggles. In each control one image is
 * left to receive the pointer while the parts above it let hits through. The builders only
 * assemble and link components; starting values and reactions to changes are left to the caller.
 */
#include "menus/detail/OptionsKit.h"

#include "menus/SliderValueText.h"
#include "menus/art/PanelKit.h"
#include "menus/ui/UIButton.h"
#include "menus/ui/UIText.h"
#include "menus/ui/UIToggle.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localize.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ToggleGroup.h"

namespace OptionsKit {

namespace {

constexpr float kBarHeight = 14.0f;
constexpr float kKnobSize = 30.0f;
// The label takes this share of a slider row's width, while the value column is fixed, so the bar
// absorbs the rest.
constexpr float kLabelShare = 0.36f;
constexpr float kValueWidth = 70.0f;
constexpr float kStepButtonWidth = 56.0f;

// Anchors at opposite corners with zero offset and size make the object fill its parent and follow
// its size.
void Stretch(GameObject& object) {
    object.AddComponent<RectTransform>()->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f},
                                              {0.0f, 0.0f});
}

}  // namespace

UIText* Label(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
              const std::string& key, int fontSize, TextAnchor alignment) {
    GameObject* object = PanelKit::Element(parent, name, center, size);
    auto* text = object->AddComponent<UIText>();
    text->raycastTarget = false;
    text->fontSize = fontSize;
    text->alignment = alignment;
    text->color = PanelKit::kTextColour;
    // An empty key adds no Localize, so the text belongs to code, as with slider values and the
    // chooser's arrows.
    if (!key.empty()) object->AddComponent<Localize>()->key = key;
    return text;
}

UIText* Caption(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
                const std::string& key) {
    UIText* text = Label(parent, name, center, size, key, PanelKit::kCaptionSize);
    text->fontStyle = FontStyle::Bold;
    text->color = PanelKit::kCaptionColour;
    // Capitals are applied by the text component, so the localized strings can stay in normal
    // case.
    text->m_upperCase = true;
    return text;
}

UIButton* Button(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
                 const std::string& key, const std::string& sprite) {
    GameObject* object = PanelKit::Element(parent, name, center, size);
    // This image keeps its pointer hits, unlike the label above it, so the whole frame can be
    // clicked.
    Image* frame = object->AddComponent<Image>();
    frame->sprite = sprite;
    frame->type = Image::Type::Sliced;
    UIText* label = Label(object->transform(), "Label", size * 0.5f, size - glm::vec2(12.0f, 6.0f),
                          key, PanelKit::kTextSize, TextAnchor::MiddleCenter);
    label->fontStyle = FontStyle::Bold;
    auto* button = object->AddComponent<UIButton>();
    button->targetGraphic = frame;
    button->m_soundGroupName = kClickGroup;
    button->m_soundName = kClickSound;
    return button;
}

// The object carries two frames of the same size: a plain one that is there throughout and a lit
// one that the toggle uses as its mark for being on.
UIToggle* Choice(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
                 const std::string& key, ToggleGroup& group) {
    GameObject* object = PanelKit::Element(parent, name, center, size);
    Image* frame = object->AddComponent<Image>();
    frame->sprite = "button_plain";
    frame->type = Image::Type::Sliced;
    // Created before the label, so that the label comes after it among the children and isn't
    // hidden behind the lit frame.
    GameObject* lit = GameObject::Create("On", object->transform());
    Stretch(*lit);
    Image* litFrame = lit->AddComponent<Image>();
    litFrame->sprite = "button";
    litFrame->type = Image::Type::Sliced;
    // Without this the lit frame would take the pointer in place of the plain one below it.
    litFrame->raycastTarget = false;
    UIText* label = Label(object->transform(), "Label", size * 0.5f, size - glm::vec2(12.0f, 6.0f),
                          key, PanelKit::kTextSize, TextAnchor::MiddleCenter);
    label->fontStyle = FontStyle::Bold;
    auto* toggle = object->AddComponent<UIToggle>();
    toggle->targetGraphic = frame;
    toggle->graphic = litFrame;
    toggle->m_soundGroupName = kClickGroup;
    toggle->m_soundName = kClickSound;
    // The group is shared by the choices of one setting and is passed by reference, so it must
    // exist before the first choice is built.
    toggle->SetGroup(&group);
    return toggle;
}

// Lays out label, bar and value from left to right. At width 500 the label takes 180, the bar runs
// from 188 to 414 and the value from 430 to 500.
Slider* SliderRow(Transform& parent, const std::string& name, glm::vec2 center, float width,
                  const std::string& key, float minValue, float maxValue) {
    constexpr float kHeight = 44.0f;
    GameObject* row = PanelKit::Element(parent, name, center, {width, kHeight});
    Transform& r = row->transform();
    const float labelWidth = width * kLabelShare;
    Label(r, "Label", {labelWidth * 0.5f, kHeight * 0.5f}, {labelWidth, kHeight}, key,
          PanelKit::kTextSize);
    // The 24 is 8 units between label and bar plus 16 between bar and value. The width must be
    // above about 147, or nothing is left for the bar.
    const float barWidth = width - labelWidth - kValueWidth - 24.0f;
    // As tall as the knob rather than the 14 unit track, which gives the pointer a larger area to
    // hit.
    GameObject* bar = PanelKit::Element(
        r, "Bar", {labelWidth + 8.0f + barWidth * 0.5f, kHeight * 0.5f}, {barWidth, kKnobSize});
    Image* track = PanelKit::Frame(bar->transform(), "Track", {barWidth * 0.5f, kKnobSize * 0.5f},
                                   {barWidth, kBarHeight}, "bar");
    Image* fill =
        PanelKit::Frame(track->transform(), "Fill", {0.0f, 0.0f}, {0.0f, 0.0f}, "bar_fill");
    // Replaces the fixed layout from Element with anchors relative to the track: full height and,
    // to begin with, half its width. A fixed size would not follow the track.
    fill->GetComponent<RectTransform>()->Set({0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f},
                                             {0.0f, 0.0f});
    fill->color = glm::vec4(0.35f, 0.62f, 1.0f, 1.0f);
    Image* knob =
        PanelKit::Frame(bar->transform(), "Knob", {0.0f, 0.0f}, {kKnobSize, kKnobSize}, "badge");
    // Anchored to the middle of the bar's left edge, with a fixed size, so it stays vertically
    // centred.
    knob->GetComponent<RectTransform>()->Set({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f},
                                             {kKnobSize, kKnobSize});
    // The bar itself takes the pointer; a hit anywhere along it moves the value.
    Image* hit = bar->AddComponent<Image>();
    // Fully transparent, so it shows nothing, but it still gives the bar a surface for hits;
    // track, fill and knob all let them through.
    hit->color = glm::vec4(0.0f);
    auto* slider = bar->AddComponent<Slider>();
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = knob->GetComponent<RectTransform>();
    // The knob serves as both the handle and the graphic that shows the slider's state.
    slider->targetGraphic = knob;
    UIText* value = Label(r, "Value", {width - kValueWidth * 0.5f, kHeight * 0.5f},
                          {kValueWidth, kHeight}, "", PanelKit::kTextSize, TextAnchor::MiddleRight);
    value->fontStyle = FontStyle::Bold;
    value->color = PanelKit::kValueColour;
    // Sits on the row and links the slider with the number beside it, so the caller needs only the
    // returned slider.
    auto* shown = row->AddComponent<SliderValueText>();
    shown->slider = slider;
    shown->text = value;
    return slider;
}

// Only the row is returned, so the caller has to find "Prev", "Next" and "Value" beneath it to
// connect the steps and show the choice.
GameObject* Chooser(Transform& parent, const std::string& name, glm::vec2 center, float width) {
    constexpr float kHeight = 48.0f;
    GameObject* row = PanelKit::Element(parent, name, center, {width, kHeight});
    Transform& r = row->transform();
    // With an empty key no Localize is added, so the arrow set here isn't tied to a translation.
    // The text is found as the button's only UIText child.
    Button(r, "Prev", {kStepButtonWidth * 0.5f, kHeight * 0.5f}, {kStepButtonWidth, kHeight}, "",
           "button_plain")
        ->GetComponentInChildren<UIText>()
        ->SetText("\u25C0");
    Button(r, "Next", {width - kStepButtonWidth * 0.5f, kHeight * 0.5f},
           {kStepButtonWidth, kHeight}, "", "button_plain")
        ->GetComponentInChildren<UIText>()
        ->SetText("\u25B6");
    // Fills the space between the buttons with 6 units free on each side: at width 300 it is 176
    // wide. The row must be wider than 124.
    UIText* value = Label(r, "Value", {width * 0.5f, kHeight * 0.5f},
                          {width - 2.0f * kStepButtonWidth - 12.0f, kHeight}, "",
                          PanelKit::kTextSize, TextAnchor::MiddleCenter);
    value->fontStyle = FontStyle::Bold;
    value->color = PanelKit::kValueColour;
    return row;
}

}  // namespace OptionsKit
