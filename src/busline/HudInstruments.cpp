/*
 * Assembles the driving readouts from PanelKit pieces and connects each display component to the
 * texts and images it drives. Build makes the top group, then the cluster, and each section helper
 * stores its component in `Parts`; the passenger counter goes to the GameUIController instead.
 * Positions are centres measured from the parent's bottom-left corner, with y upwards. Backgrounds
 * are made before what lies on them, since later siblings draw on top. Parts that depend on a
 * situation, such as the timer pill, start inactive and are left for their components to show.
 */
#include "busline/HudInstruments.h"

#include <string>

#include "busline/GameUIController.h"
#include "busline/HudScale.h"
#include "busline/TimeDisplay.h"
#include "busline/view/DrivingNotices.h"
#include "menus/art/ArtPalette.h"
#include "menus/art/PanelKit.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "vehicle/ChangeGear.h"
#include "vehicle/DamageDisplay.h"
#include "vehicle/DashboardTime.h"
#include "vehicle/FuelDisplay.h"
#include "vehicle/GameClockFeed.h"
#include "vehicle/SpeedDisplay.h"

namespace {

using Kit = PanelKit;

// The three top plates are stacked inside this height: the pill covers y 114 to 158, the stop
// strip 63 to 109 and the banner 14 to 58, leaving 5 between neighbours. Changing one height means
// moving the others.
constexpr glm::vec2 kTopGroup{480.0f, 160.0f};
constexpr glm::vec2 kTimerPill{300.0f, 44.0f};
constexpr glm::vec2 kStrip{470.0f, 46.0f};
constexpr glm::vec2 kBanner{470.0f, 44.0f};
constexpr glm::vec2 kCluster{660.0f, 100.0f};
/// The cluster's slot along the bottom: left of the middle, clear of the
/// radio in the bottom-right corner, the bottom-left corner left to the
/// on-screen controls.
constexpr glm::vec2 kClusterOffset{-100.0f, 6.0f};
/// The fuel dial's picture is 128 px square with its pivot 24 px above the
/// bottom; the needle's picture 32 × 128 px with its pivot 16 px above its
/// bottom.
constexpr float kDialSize = 128.0f;
// Kept as shares of the picture's height so that the pivots stay on the artwork when the drawn
// sizes change.
constexpr float kDialPivotShare = 24.0f / 128.0f;
constexpr glm::vec2 kNeedle{13.0f, 54.0f};
constexpr float kNeedlePivotShare = 16.0f / 128.0f;

/// A gauge's track ("bar") and the filled part over it ("bar_fill").
Image* Bar(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size,
           const glm::vec4& colour) {
    // The fill is 4 smaller each way, which leaves a 2-wide rim of the track around it: a 96 × 16
    // gauge gets a 92 × 12 fill. The returned image is the one whose fill amount the owner
    // changes.
    Kit::Frame(parent, name + "Track", center, size, "bar");
    Image* fill = Kit::Frame(parent, name, center, size - glm::vec2(4.0f), "bar_fill");
    fill->type = Image::Type::Filled;
    fill->color = colour;
    return fill;
}

void BuildFuel(Transform& cluster, HudInstruments::Parts& parts) {
    const glm::vec2 dialCentre{70.0f, 60.0f};
    Kit::Icon(cluster, "FuelDial", dialCentre, {kDialSize, kDialSize}, "gauge_dial");
    // The dial's own pivot in cluster coordinates: 60 - 64 + 24 puts it at y 20, and the needle
    // has to turn about that point.
    const glm::vec2 pivot{dialCentre.x,
                          dialCentre.y - kDialSize * 0.5f + kDialSize * kDialPivotShare};
    Image* needle = Kit::Icon(cluster, "FuelNeedle", pivot, kNeedle, "gauge_needle");
    // The needle's box is 13 × 54 while its picture is 1:4. Keeping the aspect would draw it 52
    // high inside the box, and the pivot share would miss the pivot in the picture.
    needle->preserveAspect = false;
    RectTransform* rect = needle->gameObject()->GetComponent<RectTransform>();
    // The needle was placed with its position on the dial's pivot; moving its own pivot to the
    // same spot, 6.75 above its bottom edge, makes it swing there instead of about its middle.
    rect->pivot = {0.5f, kNeedlePivotShare};
    parts.fuel = needle->gameObject()->AddComponent<FuelDisplay>();
    Image* lamp = Kit::Icon(cluster, "FuelLamp", {dialCentre.x, pivot.y + 24.0f}, {22.0f, 22.0f},
                            "icon_fuel");
    lamp->color = ArtPalette::kAmber;
    // The lamp starts dark, and FuelDisplay receives the object itself so that it can switch it
    // on.
    lamp->gameObject()->SetActive(false);
    parts.fuel->fuelIcon = lamp->gameObject();
}

// The speed and gear components share one holder. The gear's frame is made before its label, which
// would otherwise be hidden behind it.
void BuildSpeed(Transform& cluster, HudInstruments::Parts& parts) {
    GameObject* holder = Kit::Element(cluster, "Speedometer", {215.0f, 50.0f}, {200.0f, 96.0f});
    Transform& t = holder->transform();
    auto* speed = holder->AddComponent<SpeedDisplay>();
    speed->speed =
        Kit::Label(t, "Speed", {74.0f, 52.0f}, {140.0f, 62.0f}, "0 ", 46, TextAnchor::MiddleRight);
    speed->speed->fontStyle = FontStyle::Bold;
    speed->speedUnits = Kit::Caption(t, "Units", {172.0f, 34.0f}, {56.0f, 22.0f}, "KM/H");
    Kit::Frame(t, "GearFrame", {172.0f, 68.0f}, {48.0f, 30.0f}, "row");
    auto* gear = holder->AddComponent<ChangeGear>();
    gear->gearLabel = Kit::Value(t, "Gear", {172.0f, 68.0f}, {44.0f, 26.0f}, 18);
    parts.speed = speed;
    parts.gear = gear;
}

// Nothing goes into `Parts` here: the controller writes the count and shows the wrapper in its
// Init. The starting "0" agrees with the controller's initial `shown_`.
void BuildCounter(Transform& cluster, GameUIController& controller) {
    GameObject* wrapper = Kit::Element(cluster, "Passengers", {382.0f, 50.0f}, {110.0f, 96.0f});
    Transform& t = wrapper->transform();
    Kit::Icon(t, "Icon", {28.0f, 60.0f}, {34.0f, 34.0f}, "icon_passengers");
    controller.passangersUICount =
        Kit::Value(t, "Count", {76.0f, 60.0f}, {60.0f, 36.0f}, 26, TextAnchor::MiddleLeft);
    controller.passangersUICount->SetText("0");
    Kit::Caption(t, "Caption", {55.0f, 22.0f}, {108.0f, 20.0f}, "ABOARD");
    controller.passangersWrapper = wrapper;
}

void BuildDamage(Transform& cluster, HudInstruments::Parts& parts) {
    GameObject* holder = Kit::Element(cluster, "Damage", {512.0f, 50.0f}, {136.0f, 96.0f});
    Transform& t = holder->transform();
    Kit::Icon(t, "Icon", {18.0f, 60.0f}, {26.0f, 26.0f}, "icon_damage");
    auto* damage = holder->AddComponent<DamageDisplay>();
    // DamageDisplay gets the fill image, not the track, so the green part is what shrinks and
    // grows.
    damage->slider = Bar(t, "Gauge", {80.0f, 60.0f}, {96.0f, 16.0f}, ArtPalette::kGreen);
    Kit::Caption(t, "Caption", {68.0f, 22.0f}, {132.0f, 20.0f}, "CONDITION");
    parts.damage = damage;
}

void BuildClock(Transform& cluster, HudInstruments::Parts& parts) {
    // The dashes stand until DashboardTime, which sits on the label's own object, writes a time.
    Text* time = Kit::Label(cluster, "Clock", {612.0f, 60.0f}, {78.0f, 32.0f}, "--:--", 20);
    time->fontStyle = FontStyle::Bold;
    parts.clock = time->gameObject()->AddComponent<DashboardTime>();
    Kit::Caption(cluster, "ClockCaption", {612.0f, 22.0f}, {70.0f, 20.0f}, "TIME");
}

}  // namespace

HudInstruments::Parts HudInstruments::Build(Transform& canvas, GameUIController& controller) {
    // Held until the function returns, because components are added before their fields are set:
    // TimeDisplay, for one, gets its panel, slider and text several lines after AddComponent.
    AwakeDeferral deferral;
    Parts parts;
    BuildTop(canvas, parts);
    BuildCluster(canvas, controller, parts);
    return parts;
}

// The components sit on the group, which stays active, and not on the plates they show and hide.
// On a plate that is switched off they would get no updates and could not bring it back. The
// deferral is Build's, so a direct caller gets none from here.
void HudInstruments::BuildTop(Transform& canvas, Parts& parts) {
    GameObject* top = Kit::Pinned(canvas, "HudTop", {0.5f, 1.0f}, {0.0f, -4.0f}, kTopGroup);
    top->AddComponent<HudScale>();
    Transform& t = top->transform();
    // The line timer: the time left to the stop, the bar of the leg.
    GameObject* pill = Kit::Element(t, "LineTimer", {240.0f, 136.0f}, kTimerPill);
    Transform& p = pill->transform();
    Kit::Glass(p, "Glass", kTimerPill * 0.5f, kTimerPill, true);
    Kit::Icon(p, "Icon", {28.0f, 22.0f}, {26.0f, 26.0f}, "icon_clock");
    auto* timer = top->AddComponent<TimeDisplay>();
    timer->panel = pill;
    // The bar takes its first colour from the TimeDisplay, so that component has to exist before
    // the bar is made.
    timer->slider = Bar(p, "Bar", {148.0f, 22.0f}, {164.0f, 14.0f}, timer->col_1);
    timer->timer =
        Kit::Value(p, "Time", {262.0f, 22.0f}, {64.0f, 32.0f}, 20, TextAnchor::MiddleRight);
    pill->SetActive(false);
    // The stop driven to and the bus against its bay.
    auto* notices = top->AddComponent<DrivingNotices>();
    GameObject* strip = Kit::Element(t, "StopStrip", {240.0f, 86.0f}, kStrip);
    Transform& s = strip->transform();
    Kit::Glass(s, "Glass", kStrip * 0.5f, kStrip, true);
    Kit::Icon(s, "Icon", {24.0f, 23.0f}, {26.0f, 26.0f}, "icon_stop");
    notices->stopText =
        Kit::Label(s, "Stop", {152.0f, 23.0f}, {218.0f, 36.0f}, "", 18, TextAnchor::MiddleLeft);
    notices->bayText =
        Kit::Value(s, "Bay", {360.0f, 23.0f}, {190.0f, 40.0f}, 15, TextAnchor::MiddleRight);
    notices->strip = strip;
    // Hidden only after its texts are in place; DrivingNotices holds the strip and the banner
    // separately, so either can show without the other.
    strip->SetActive(false);
    // What to do at the stop, or what keeps the bus standing.
    GameObject* banner = Kit::Element(t, "StopNotice", {240.0f, 36.0f}, kBanner);
    Transform& b = banner->transform();
    Kit::Glass(b, "Glass", kBanner * 0.5f, kBanner);
    notices->adviceText =
        Kit::Label(b, "Text", kBanner * 0.5f, kBanner - glm::vec2(20.0f, 8.0f), "", 19);
    notices->adviceText->fontStyle = FontStyle::Bold;
    notices->banner = banner;
    banner->SetActive(false);
    parts.top = top;
    parts.timer = timer;
    parts.notices = notices;
}

void HudInstruments::BuildCluster(Transform& canvas, GameUIController& controller, Parts& parts) {
    GameObject* cluster =
        Kit::Pinned(canvas, "Instruments", {0.5f, 0.0f}, kClusterOffset, kCluster);
    cluster->AddComponent<HudScale>();
    // On the canvas: the clock is told the time whichever clock shows it
    // (the cluster's, or the cab dashboard's while the cluster is hidden).
    if (!canvas.gameObject()->GetComponent<GameClockFeed>())
        canvas.gameObject()->AddComponent<GameClockFeed>();
    Transform& t = cluster->transform();
    Kit::Glass(t, "Glass", kCluster * 0.5f, kCluster);
    BuildFuel(t, parts);
    BuildSpeed(t, parts);
    BuildCounter(t, controller);
    BuildDamage(t, parts);
    BuildClock(t, parts);
    parts.cluster = cluster;
}
