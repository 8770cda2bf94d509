/*
 * Builds the cab's instruments once, then makes them follow the current bus. Build assembles the
 * panel and leaves it hidden; the camera event swaps it with the HUD cluster and sets inside_,
 * which lets LateUpdate pass the bus to Read. Read gathers speed, engine and fuel values, has
 * static functions turn them into angles and lamp states, and writes these through small helpers
 * that cope with empty handles.
 */
#include "busline/CabDashboard.h"

#include <algorithm>
#include <cmath>

#include "busline/HudScale.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "menus/art/ArtPalette.h"
#include "menus/art/PanelKit.h"
#include "persistence/GameSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/FuelTank.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/DashboardTime.h"
#include "vehicle/FuelDisplay.h"
#include "vehicle/SpeedDisplay.h"
#include "vehicle/StopRules.h"
#include "vehicle/Vehicle.h"

namespace {

using Kit = PanelKit;

constexpr glm::vec2 kPanel{680.0f, 112.0f};
/// In the slot of the HUD's instrument cluster, left of the middle.
constexpr glm::vec2 kOffset{-100.0f, 6.0f};
constexpr float kDial = 104.0f;
/// The needle picture's pivot, a share of its height from the bottom.
constexpr float kNeedlePivotShare = 16.0f / 128.0f;
constexpr glm::vec2 kLamp{30.0f, 30.0f};

Transform& Needle(Transform& parent, const std::string& name, glm::vec2 pivot, float length) {
    // Makes the picture taller than the wanted length, since the needle's reach counts only from
    // the pivot to 2/128 below the top. That part is 0.859 of the height, so a length of 34 needs
    // a picture about 39.6 high and 9.9 wide.
    const float height = length / (1.0f - kNeedlePivotShare - 2.0f / 128.0f);
    Image* needle = Kit::Icon(parent, name, pivot, {height / 4.0f, height}, "gauge_needle");
    needle->preserveAspect = false;
    // Moves the pivot from the picture's middle to the needle's hub, so that Turn swings the tip
    // round the hub.
    needle->gameObject()->GetComponent<RectTransform>()->pivot = {0.5f, kNeedlePivotShare};
    return needle->transform();
}

/// A round dial with its needle and the scale's end figure.
Transform& Dial(Transform& parent, const std::string& name, glm::vec2 centre, Text** scale,
                const std::string& scaleWords) {
    Kit::Icon(parent, name + "Face", centre, {kDial, kDial}, "gauge_face");
    // The full scale's figure beside the scale's end, outside the face.
    Text* end = Kit::Caption(parent, name + "Scale", centre + glm::vec2(50.0f, -44.0f),
                             {40.0f, 14.0f}, scaleWords);
    // Handed back only on request: the speedometer's end figure changes with the units, while the
    // rev counter's stays fixed and passes null.
    if (scale) *scale = end;
    return Needle(parent, name + "Needle", centre, kDial * 0.38f);
}

Image* Lamp(Transform& parent, const std::string& name, glm::vec2 centre, const char* icon) {
    Image* lamp = Kit::Icon(parent, name, centre, kLamp, icon);
    lamp->color = CabDashboard::kLampOff;
    return lamp;
}

void Light(const ObjectPtr<Image>& lamp, bool on, const glm::vec4& colour) {
    Image* image = lamp.Get();
    const glm::vec4 wanted = on ? colour : CabDashboard::kLampOff;
    // Called every frame for each lamp, so the colour is written only when it differs.
    if (image && image->color != wanted) image->color = wanted;
}

void Turn(const ObjectPtr<Transform>& needle, float degrees) {
    if (Transform* t = needle.Get()) t->SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

void Say(const ObjectPtr<Text>& text, const std::string& words) {
    // The same saving for texts: unchanged words do not reach SetText.
    if (Text* label = text.Get(); label && label->text() != words) label->SetText(words);
}

// One active lamp object is enough. The dashboard reads the bus's own lamps and keeps no blink
// timer, so it goes on and off with them.
bool Lit(const std::vector<ObjectPtr<GameObject>>& lamps) {
    for (const ObjectPtr<GameObject>& lamp : lamps) {
        if (const GameObject* object = lamp.Get(); object && object->activeSelf()) return true;
    }
    return false;
}

}  // namespace

float CabDashboard::NeedleDegrees(float value, float fullScale) {
    // The clamp holds the needle at the ends of the scale, and a full scale of zero or less rests
    // it at the zero mark instead of dividing by it.
    const float share = fullScale > 0.0f ? std::clamp(value / fullScale, 0.0f, 1.0f) : 0.0f;
    // On the 120 scale, 0 gives 135 degrees, 60 gives 0 (straight up), 90 gives -67.5, and 120 or
    // more gives -135.
    return kSweepDegrees - 2.0f * kSweepDegrees * share;
}

float CabDashboard::SpeedNeedleDegrees(float speedMps, bool km) {
    const float shown =
        std::fabs(speedMps) * (km ? SpeedDisplay::kKmhPerMps : SpeedDisplay::kMphPerMps);
    // Value and full scale must switch together: a km/h figure on the mph scale would reach the
    // end stop at 80.
    return NeedleDegrees(shown, km ? kFullKmh : kFullMph);
}

CabDashboard::Lamps CabDashboard::LampsOf(const Vehicle& bus) {
    Lamps lamps;
    lamps.left = Lit(bus.leftTurnLights);
    lamps.right = Lit(bus.rightTurnLights);
    // Dipped and full beam come from one setting, so at most one of them is true; in other light
    // modes both stay false.
    lamps.dipped = bus.lightsType == Vehicle::LightsTypes::LOW_BEAM;
    lamps.fullBeam = bus.lightsType == Vehicle::LightsTypes::HIGH_BEAM;
    lamps.doors = bus._doorsOpen > 0;
    lamps.kneel = bus._down;
    lamps.platform = StopRules::PlatformOut(bus);
    return lamps;
}

CabDashboard& CabDashboard::Build(Transform& canvas, GameObject* cluster) {
    AwakeDeferral deferral;
    GameObject* root = Kit::Pinned(canvas, "CabDashboard", {0.5f, 0.0f}, kOffset, kPanel);
    root->AddComponent<HudScale>();
    auto* dash = root->AddComponent<CabDashboard>();
    dash->hudCluster = cluster;
    // Only this child is shown and hidden. The component sits on the root, which stays active; if
    // the root were switched off, OnDisable would drop the camera event that has to bring the
    // panel back.
    GameObject* panel = Kit::Element(root->transform(), "Panel", kPanel * 0.5f, kPanel);
    Transform& t = panel->transform();
    Kit::Glass(t, "Glass", kPanel * 0.5f, kPanel);
    // Half the panel's height, 56. Across the panel the room is tight: the rev counter's face runs
    // from 138 to 242, its end figure to 260, and the first lamp starts at 261, so a larger dial
    // or lamp means moving the columns.
    const float y = kPanel.y * 0.5f;
    // The rev counter at the left, the speedometer at the right of the
    // middle, the lamps between, the fuel and the clock at the ends.
    dash->rpmNeedle = &Dial(t, "Rpm", {190.0f, y}, nullptr, "3000");
    Kit::Caption(t, "RpmCaption", {190.0f, y - 32.0f}, {44.0f, 14.0f}, "RPM");
    Text* speedScale = nullptr;
    // The figure and units set here are placeholders for km; Read replaces them once the view is
    // inside.
    dash->speedNeedle = &Dial(t, "Speed", {470.0f, y}, &speedScale, "120");
    dash->scaleText = speedScale;
    dash->speedText = Kit::Value(t, "SpeedFigures", {470.0f, y - 13.0f}, {50.0f, 20.0f}, 16);
    dash->unitsText = Kit::Caption(t, "SpeedUnits", {470.0f, y - 33.0f}, {44.0f, 14.0f}, "KM/H");
    // The lamps: indicators either side, the lights, doors, kneel, ramp.
    dash->leftLamp = Lamp(t, "LeftIndicator", {276.0f, y + 24.0f}, "icon_indicator_left");
    dash->lightsLamp = Lamp(t, "Headlights", {330.0f, y + 24.0f}, "icon_headlights");
    dash->rightLamp = Lamp(t, "RightIndicator", {384.0f, y + 24.0f}, "icon_indicator_right");
    dash->doorsLamp = Lamp(t, "Doors", {276.0f, y - 22.0f}, "icon_door_open");
    dash->kneelLamp = Lamp(t, "Kneel", {330.0f, y - 22.0f}, "icon_kneel");
    dash->platformLamp = Lamp(t, "Platform", {384.0f, y - 22.0f}, "icon_ramp");
    // The fuel gauge at the left end, the clock at the right.
    const glm::vec2 fuel{80.0f, y - 4.0f};
    Kit::Icon(t, "FuelDial", fuel, {92.0f, 92.0f}, "gauge_dial");
    // The hub lies 24/128 of the way up the dial picture. With the dial centred at height 52 and
    // 92 high, its bottom is at 6 and the hub at 23.25.
    const glm::vec2 pivot{fuel.x, fuel.y - 46.0f + 92.0f * (24.0f / 128.0f)};
    dash->fuelNeedle = &Needle(t, "FuelNeedle", pivot, 34.0f);
    Kit::Icon(t, "FuelIcon", {fuel.x, pivot.y + 16.0f}, {16.0f, 16.0f}, "icon_fuel");
    Text* clock = Kit::Label(t, "Clock", {610.0f, y + 8.0f}, {80.0f, 30.0f}, "--:--", 20);
    clock->fontStyle = FontStyle::Bold;
    clock->gameObject()->AddComponent<DashboardTime>();
    Kit::Caption(t, "ClockCaption", {610.0f, y - 22.0f}, {70.0f, 16.0f}, "TIME");
    dash->panel = panel;
    panel->SetActive(false);
    return *dash;
}

void CabDashboard::OnEnable() {
    connections_.Connect(GameEvents::OnVehicleCameraChange, this,
                         &CabDashboard::HandleOnVehicleCameraChange);
}

void CabDashboard::OnDisable() {
    connections_.DisconnectAll();
}

void CabDashboard::HandleOnVehicleCameraChange(bool isInside) {
    inside_ = isInside;
    if (GameObject* shown = panel.Get()) shown->SetActive(isInside);
    // The opposite of the panel's state, so the two sets of instruments do not show together.
    if (GameObject* cluster = hudCluster.Get()) cluster->SetActive(!isInside);
}

void CabDashboard::LateUpdate() {
    if (!inside_) return;
    // With no current vehicle, the needles and lamps keep their last readings.
    if (const Vehicle* bus = GameController::CurrentVehicle()) Read(*bus);
}

void CabDashboard::Read(const Vehicle& bus) {
    // Speed comes from the engine object when the bus has one, otherwise from the bus's own
    // object.
    const GameObject* engine = bus.engine ? bus.engine.Get() : bus.gameObject();
    const Rigidbody* body = engine->GetComponent<Rigidbody>();
    const Drivetrain* drive = engine->GetComponent<Drivetrain>();
    // The drivetrain gets a second chance on the bus itself. If neither has one, the rev counter
    // reads 0.
    if (!drive) drive = bus.GetComponent<Drivetrain>();
    // The length of the whole velocity has no sign, so reversing moves the needle just as driving
    // forward does.
    const float mps = body ? glm::length(body->Velocity()) : 0.0f;
    // Every setting other than "km" is shown in miles.
    const bool km = GameSettings::GetInstance().GetUnits() == "km";
    Turn(speedNeedle, SpeedNeedleDegrees(mps, km));
    Turn(rpmNeedle, NeedleDegrees(drive ? drive->Rpm() : 0.0f, kFullRpm));
    const FuelTank* tank = bus.tank.Get();
    // A missing tank reads as empty. The angle comes from FuelDisplay, so kSweepDegrees has no
    // effect on this needle.
    Turn(fuelNeedle, FuelDisplay::NeedleDegrees(tank ? tank->Fraction() : 0.0f));
    Say(speedText,
        SpeedDisplay::SpeedText(mps, km ? SpeedDisplay::kKmhPerMps : SpeedDisplay::kMphPerMps));
    Say(unitsText, km ? "KM/H" : "MP/H");
    Say(scaleText, km ? "120" : "80");
    const Lamps lamps = LampsOf(bus);
    Light(leftLamp, lamps.left, kIndicatorOn);
    Light(rightLamp, lamps.right, kIndicatorOn);
    // Two states share one lamp, and the colour tells them apart, with full beam taking
    // precedence.
    Light(lightsLamp, lamps.dipped || lamps.fullBeam, lamps.fullBeam ? kFullBeamOn : kDippedOn);
    Light(doorsLamp, lamps.doors, kStopLampOn);
    Light(kneelLamp, lamps.kneel, kStopLampOn);
    Light(platformLamp, lamps.platform, kStopLampOn);
}
