/*
 * Draws the bus radio's panel and keeps it in step with the radio it is given. Awake builds the
 * panel hidden; after that Update polls the radio once a frame, decides whether the panel is up,
 * and has Show rewrite its texts and bars. Button clicks go the other way, straight to the radio,
 * and their effect is seen when an Update reads the radio back. The radio's change counter starts
 * the timed display, so nothing has to call this component when a station or the volume changes.
 */
#include "services/radio/UISimpleRadio.h"

#include <cmath>

#include "menus/art/PanelKit.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/radio/SingleRadioStation.h"
#include "services/radio/UIRadioStations.h"

namespace {
constexpr int kUiLayer = 5;
/// The panel, in canvas units of the 1280 × 720 reference: its size and
/// its centre from the screen's bottom-right corner.
constexpr glm::vec2 kPanelSize{380.0f, 118.0f};
// With half the size taken off, the panel's right and lower edges lie 16 units in from the
// screen's: 206 − 190 and 75 − 59.
constexpr glm::vec2 kPanelCentre{-206.0f, 75.0f};
/// The row of buttons and the volume's bars in it.
constexpr float kButtonRow = 24.0f;
constexpr float kButtonHeight = 34.0f;
// Bars 8 wide on a pitch of 11 leave gaps of 3. Ten of them run from 174 to 281, between the
// quieter button's right edge at 164 and the louder one's left edge at 288.
constexpr float kBarsLeft = 174.0f;
constexpr float kBarPitch = 11.0f;
constexpr glm::vec2 kBarSize{8.0f, 22.0f};
const glm::vec4 kBarLit = PanelKit::kValueColour;
const glm::vec4 kBarDark{0.3f, 0.33f, 0.38f, 1.0f};
const glm::vec4 kNoticeColour{1.0f, 0.62f, 0.3f, 1.0f};
}  // namespace

void UISimpleRadio::Awake() {
    GameObject* panel = PanelKit::Element(transform(), "RadioPanel", {0.0f, 0.0f}, kPanelSize);
    panel->layer = kUiLayer;
    panel->GetComponent<RectTransform>()->Set({1.0f, 0.0f}, {1.0f, 0.0f}, kPanelCentre, kPanelSize);
    PanelKit::Frame(panel->transform(), "Frame", kPanelSize * 0.5f, kPanelSize);
    Build(panel->transform());
    panel_ = panel;
    // Hidden until Update finds a reason to show it. Update belongs to this component's own
    // object, not to the panel, so hiding the panel does not stop it.
    panel->SetActive(false);
}

void UISimpleRadio::Build(Transform& panel) {
    frequency_ = PanelKit::Value(panel, "Frequency", {72.0f, 94.0f}, {124.0f, 30.0f}, 22);
    station_ = PanelKit::Label(panel, "Station", {254.0f, 94.0f}, {232.0f, 30.0f}, {},
                               PanelKit::kTextSize, TextAnchor::MiddleLeft);
    station_->fontStyle = FontStyle::Bold;
    info_ = PanelKit::Label(panel, "NowPlaying", {190.0f, 62.0f}, {356.0f, 24.0f}, {},
                            PanelKit::kCaptionSize, TextAnchor::MiddleLeft);
    Control(panel, "RadioPrevious", 34.0f, 52.0f, "<<", &UISimpleRadio::PressPrevious);
    Control(panel, "RadioNext", 92.0f, 52.0f, ">>", &UISimpleRadio::PressNext);
    Control(panel, "RadioQuieter", 146.0f, 36.0f, "-", &UISimpleRadio::PressQuieter);
    for (int i = 0; i < kVolumeBars; ++i) {
        const float x = kBarsLeft + kBarPitch * static_cast<float>(i) + kBarSize.x * 0.5f;
        // The bars grow from left to right, as a volume does.
        const glm::vec2 size{
            kBarSize.x, kBarSize.y * (0.45f + 0.55f * static_cast<float>(i) / (kVolumeBars - 1))};
        // Lowering the centre by half the missing height keeps the bars on one base line: the
        // first is 9.9 high and centred at 17.95, the last 22 high and centred at 24, and both
        // stand on 13.
        Image* bar = PanelKit::Picture(panel, "VolumeBar" + std::to_string(i),
                                       {x, kButtonRow - (kBarSize.y - size.y) * 0.5f}, size);
        bar->raycastTarget = false;
        bars_[i] = bar;
    }
    Control(panel, "RadioLouder", 306.0f, 36.0f, "+", &UISimpleRadio::PressLouder);
    Button* power = Control(panel, "RadioPower", 350.0f, 44.0f, "ON", &UISimpleRadio::PressPower);
    power_ = power->GetComponentInChildren<Text>();
}

Button* UISimpleRadio::Control(Transform& panel, const char* name, float x, float width,
                               const char* label, void (UISimpleRadio::*press)()) {
    Button* button =
        PanelKit::PushButton(panel, name, {x, kButtonRow}, {width, kButtonHeight}, label);
    // The listener keeps a bare `this`, so the button must not be pressed once this component is
    // gone.
    button->onClick.AddListener([this, press] { (this->*press)(); });
    return button;
}

void UISimpleRadio::PressPrevious() {
    if (UIRadioStations* r = radio.Get()) r->Previous();
}
void UISimpleRadio::PressNext() {
    if (UIRadioStations* r = radio.Get()) r->Next();
}
void UISimpleRadio::PressQuieter() {
    if (UIRadioStations* r = radio.Get()) r->VolumeDown();
}
void UISimpleRadio::PressLouder() {
    if (UIRadioStations* r = radio.Get()) r->VolumeUp();
}
void UISimpleRadio::PressPower() {
    if (UIRadioStations* r = radio.Get()) r->TogglePower();
}

void UISimpleRadio::Update() {
    const UIRadioStations* r = radio.Get();
    GameObject* panel = panel_.Get();
    if (!panel) return;
    // Several changes between two frames restart the time just once, as only a difference in the
    // count matters.
    if (r && r->Changes() != changesSeen_) {
        changesSeen_ = r->Changes();
        showSeconds_ = kShowSeconds;
    }
    if (showSeconds_ > 0.0f) showSeconds_ -= Time::UnscaledDeltaTime();
    // Without a radio the panel stays hidden, and that is what lets Show dereference `radio`
    // unchecked.
    const bool shown = r && (r->InCab() || showSeconds_ > 0.0f);
    if (panel->activeSelf() != shown) panel->SetActive(shown);
    if (shown) Show();
}

void UISimpleRadio::Show() {
    const UIRadioStations& r = *radio.Get();
    const SingleRadioStation* station = r.CurrentStation();
    frequency_->SetText(station ? station->FrequencyText() : std::string());
    station_->SetText(!r.IsOn() ? "Radio off" : station ? station->stationName : "No station");
    station_->color = r.IsOn() ? PanelKit::kTextColour : PanelKit::kDimColour;
    const std::string notice = r.Notice();
    info_->SetText(!notice.empty() ? notice : r.NowPlaying());
    info_->color = !notice.empty() ? kNoticeColour : PanelKit::kCaptionColour;
    // Lit amber while on, as the stop panel's toggles are.
    power_->SetText(r.IsOn() ? "ON" : "OFF");
    power_->color = r.IsOn() ? PanelKit::kValueColour : PanelKit::kDimColour;
    const int lit = VolumeBarsLit();
    for (int i = 0; i < kVolumeBars; ++i)
        bars_[i]->color = i < lit && r.IsOn() ? kBarLit : kBarDark;
}

bool UISimpleRadio::Shown() const {
    const GameObject* panel = panel_.Get();
    return panel && panel->activeSelf();
}

// The text getters read back what the labels hold, so they keep the last shown text while the
// panel is hidden.
std::string UISimpleRadio::FrequencyText() const {
    return frequency_ ? frequency_->text() : std::string();
}
std::string UISimpleRadio::StationText() const {
    return station_ ? station_->text() : std::string();
}
std::string UISimpleRadio::InfoText() const {
    return info_ ? info_->text() : std::string();
}
std::string UISimpleRadio::PowerText() const {
    return power_ ? power_->text() : std::string();
}

int UISimpleRadio::VolumeBarsLit() const {
    const UIRadioStations* r = radio.Get();
    // Rounding keeps a small float error in the volume from losing a bar: 0.6 lights 6, and so
    // does 0.5999.
    return r ? static_cast<int>(std::lround(r->Volume() * kVolumeBars)) : 0;
}
