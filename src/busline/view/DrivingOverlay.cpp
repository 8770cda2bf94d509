/*
 * Builds a small panel and a notice banner once, then rewrites their texts each frame from the bus
 * and the game controller. Awake stores the created texts in the members that Update dereferences
 * without a check, so it has to run first. A missing bus, drivetrain or game controller is
 * tolerated: the speed falls to 0, the gear to a dash and the stop to the fallback text.
 */
#include "busline/view/DrivingOverlay.h"

#include <cmath>

#include "busline/BusLine.h"
#include "busline/BusStop.h"
#include "busline/view/StopNotice.h"
#include "core/GameController.h"
#include "persistence/GameSettings.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/Drivetrain.h"
#include "vehicle/Vehicle.h"

namespace {

constexpr float kKmhPerMps = 3.6f;
constexpr float kMphPerMps = 2.237f;
constexpr int kUiLayer = 5;
const glm::vec4 kPanelColor(0.05f, 0.07f, 0.1f, 0.78f);
const glm::vec4 kAccent(0.98f, 0.78f, 0.12f, 1.0f);

GameObject* Element(Transform& parent, const char* name) {
    GameObject* o = GameObject::Create(name, parent);
    o->layer = kUiLayer;
    return o;
}

/// A text filling its parent, inset by `inset` canvas units from the
/// top-left, `height` high.
Text* Line(Transform& parent, const char* name, float top, float height, int size, bool bold,
           glm::vec4 color = glm::vec4(1.0f)) {
    GameObject* o = Element(parent, name);
    // Anchored to the parent's top edge and stretched across its width, less 28 units. The
    // position is the element's centre, hence the half height: top 62 and height 36 put it 80
    // below the edge.
    o->AddComponent<RectTransform>()->Set({0, 1}, {1, 1}, {0, -top - height * 0.5f}, {-28, height});
    Text* text = o->AddComponent<Text>();
    text->fontSize = size;
    text->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    text->alignment = TextAnchor::MiddleLeft;
    text->color = color;
    text->raycastTarget = false;
    return text;
}

// Called every frame for each text, so SetText runs only when the words really differ.
void Show(Text& text, const std::string& value) {
    if (text.text() != value) text.SetText(value);
}

}  // namespace

std::string DrivingOverlay::GearLabel(int gear, bool engineStarted) {
    if (!engineStarted) return "-";
    if (gear == Drivetrain::kReverse) return "R";
    if (gear == Drivetrain::kNeutral) return "N";
    // Forward gears are counted from neutral: with neutral at 1, gear 2 reads "1".
    return std::to_string(gear - Drivetrain::kNeutral);
}

const Text* DrivingOverlay::speedText() const {
    return speed_.Get();
}

const Text* DrivingOverlay::gearText() const {
    return gear_.Get();
}

const Text* DrivingOverlay::stopText() const {
    return stop_.Get();
}

const Text* DrivingOverlay::bayText() const {
    return bay_.Get();
}

const Text* DrivingOverlay::noticeText() const {
    return notice_.Get();
}

void DrivingOverlay::Awake() {
    GameObject* panel = Element(transform(), "DrivingPanel");
    // Bottom-left, 300 × 150 canvas units, 16 from the left edge, above the
    // stop panel's height and clear of the line's panel and its stop list.
    panel->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {166, 251}, {300, 150});
    Image* back = panel->AddComponent<Image>();
    back->color = kPanelColor;
    back->raycastTarget = false;
    speed_ = Line(panel->transform(), "Speed", 8, 48, 40, true);
    gear_ = Line(panel->transform(), "Gear", 8, 48, 30, true, kAccent);
    // Speed and gear occupy the same rectangle; aligning this one right keeps the two from
    // overlapping.
    gear_->alignment = TextAnchor::MiddleRight;
    stop_ = Line(panel->transform(), "Stop", 62, 36, 18, false);
    bay_ = Line(panel->transform(), "Bay", 100, 36, 18, true, kAccent);
    // The notice: a banner across the top middle of the screen.
    GameObject* banner = Element(transform(), "StopNotice");
    banner->AddComponent<RectTransform>()->Set({0.5f, 1}, {0.5f, 1}, {0, -150}, {620, 56});
    Image* bannerBack = banner->AddComponent<Image>();
    bannerBack->color = kPanelColor;
    bannerBack->raycastTarget = false;
    notice_ = Line(banner->transform(), "Text", 8, 40, 24, true);
    notice_->alignment = TextAnchor::MiddleCenter;
    banner_ = banner;
    // Hidden until Update has advice to show, so no empty banner appears at the start.
    banner->SetActive(false);
}

void DrivingOverlay::Update() {
    const Vehicle* bus = target.Get();
    const CarDynamics* dynamics = bus ? bus->carDynamics.Get() : nullptr;
    const Drivetrain* drivetrain = bus ? bus->GetComponent<Drivetrain>() : nullptr;
    // Every setting other than kMetric is shown in mph.
    const bool imperial = GameSettings::GetInstance().GetMetrics() != GameSettings::kMetric;
    // The absolute value makes a reversing bus show a positive speed.
    const float mps = dynamics ? std::fabs(dynamics->ForwardSpeed()) : 0.0f;
    // Rounded to the nearest whole number: 10 m/s shows as 36 km/h, or as 22 mph (22.37).
    const long shown = std::lround(mps * (imperial ? kMphPerMps : kKmhPerMps));
    Show(*speed_, std::to_string(shown) + (imperial ? " mph" : " km/h"));
    Show(*gear_, drivetrain ? "Gear " + GearLabel(drivetrain->Gear(), drivetrain->EngineStarted())
                            : "Gear -");
    const GameController* game = GameController::GetInstance();
    const BusStop* stop = game ? game->currentBusStop.Get() : nullptr;
    // The last stop served, the line is done but for the way back.
    const BusLine* line = game ? game->currentLine.Get() : nullptr;
    // On the way back the line's last stop replaces the game's current stop, for the bay text and
    // the advice below as well as for the name.
    if (game && game->isReturningToTerminal && line && !line->busStops.empty())
        stop = line->busStops.back().Get();
    Show(*stop_,
         stop ? (stop->isTerminal ? "Terminal: <b>" : "Next stop: <b>") + stop->busStopName + "</b>"
              : noStopText);
    Show(*bay_, bus ? StopNotice::Bay(*bus, stop) : "");
    const std::string notice = bus ? StopNotice::Advice(*bus, stop, Time::GameTime()) : "";
    Show(*notice_, notice);
    // The two flags are equal just when the banner is in the wrong state: shown with no notice, or
    // hidden with one. SetActive is therefore called only on a change.
    if (GameObject* banner = banner_.Get(); banner && banner->activeSelf() == notice.empty())
        banner->SetActive(!notice.empty());
}
