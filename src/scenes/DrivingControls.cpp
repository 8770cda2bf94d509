/*
 * Assembles the on-screen controls as one root holding four full-canvas layouts, one per control
 * scheme, plus a gear lever they share. Small helpers each make one control: they place its
 * picture, then attach the component that drives it and hand that component its picture. `Build`
 * mixes these helpers per layout, choosing the corner or the right-hand cluster with a flag. The
 * layouts are stored in the order of the scheme enum, and `Controllers` receives the same list, so
 * an index means the same scheme in both. Only when everything is wired is `Controllers` asked to
 * show the current scheme and the lever.
 */
#include "scenes/DrivingControls.h"

#include <string>

#include "menus/art/PanelKit.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "services/Honk.h"
#include "vehicle/Controllers.h"
#include "vehicle/GearShift.h"
#include "vehicle/Pedal.h"
#include "vehicle/SteeringButton.h"
#include "vehicle/SteeringWheelUI.h"
#include "vehicle/TiltSteering.h"
#include "vehicle/TurningLights.h"

namespace {

using Kit = PanelKit;
using Scheme = Controllers::controllerTypes;

constexpr int kUiLayer = 5;

/// The two clusters: the bottom-left corner and the right side between the
/// map (below) and the camera button (above). Canvas units.
constexpr glm::vec2 kCornerNear{70.0f, 95.0f};
constexpr glm::vec2 kCornerFar{180.0f, 95.0f};
constexpr glm::vec2 kSideNear{1115.0f, 338.0f};
// In both clusters Near is the left-hand spot and Far the right-hand one. The centres here are 105
// apart, so two steering buttons 100 wide leave a gap of 5; brake and throttle, with half widths
// 48 and 40, leave 17. Widening a control means moving these points as well.
constexpr glm::vec2 kSideFar{1220.0f, 338.0f};
constexpr glm::vec2 kBrakeSize{96.0f, 130.0f};
constexpr glm::vec2 kThrottleSize{80.0f, 150.0f};
constexpr glm::vec2 kSteerSize{100.0f, 100.0f};
/// The gear lever, left of the right-hand cluster.
constexpr glm::vec2 kLeverCentre{1005.0f, 338.0f};
// Spans x from 973 to 1037, clear of the cluster's leftmost button, which begins at 1065.
constexpr glm::vec2 kLeverSize{64.0f, 150.0f};
constexpr glm::vec2 kKnobSize{52.0f, 52.0f};
/// The on-screen wheel and the indicator stalk beside it.
constexpr glm::vec2 kWheelCentre{105.0f, 105.0f};
constexpr float kWheelSize = 180.0f;
constexpr float kHubSize = 76.0f;
constexpr glm::vec2 kStalkCentre{218.0f, 124.0f};
// Spans x from 201 to 235. The wheel, 180 wide around 105, ends at 195, so the two stay 6 apart.
constexpr glm::vec2 kStalkSize{34.0f, 92.0f};
/// The tilt gauge.
constexpr glm::vec2 kTiltCentre{125.0f, 70.0f};
constexpr glm::vec2 kTiltTrackSize{210.0f, 30.0f};
// Taller than the 30-unit track, so the marker stands out by 5 above and below it.
constexpr glm::vec2 kTiltMarkerSize{18.0f, 40.0f};
constexpr glm::vec2 kTiltIconCentre{125.0f, 135.0f};
constexpr glm::vec2 kTiltIconSize{64.0f, 64.0f};

// Returns its argument so that a creation call can be wrapped in place.
GameObject* Layer(GameObject* object) {
    object->layer = kUiLayer;
    return object;
}

/// A full-canvas element without a picture: a scheme's layout.
GameObject* Layout(Transform& parent, const std::string& name) {
    GameObject* layout = Layer(GameObject::Create(name, parent));
    layout->AddComponent<RectTransform>()->Stretch();
    return layout;
}

/// A picture that takes the pointer and darkens while it is held.
Image* PressablePicture(Transform& parent, const std::string& name, glm::vec2 centre,
                        glm::vec2 size, const std::string& sprite) {
    Image* face = Kit::Picture(parent, name, centre, size);
    Layer(face->gameObject());
    face->sprite = sprite;
    face->preserveAspect = true;
    // The `Selectable` needs a graphic to tint for its pressed state; here that is the picture
    // itself.
    face->gameObject()->AddComponent<Selectable>()->targetGraphic = face;
    return face;
}

// Makes the picture and adds a `Pedal` of the given type to the same object. Types other than
// `THROTTLE` get the brake's name, size and sprite.
void AddPedal(Transform& layout, Pedal::PedalTypes type, glm::vec2 centre) {
    const bool throttle = type == Pedal::PedalTypes::THROTTLE;
    Image* face = PressablePicture(layout, throttle ? "Throttle" : "Brake", centre,
                                   throttle ? kThrottleSize : kBrakeSize,
                                   throttle ? "control_throttle" : "control_brake");
    // Undoes the setting from `PressablePicture`: a pedal's picture is stretched to fill its whole
    // rectangle.
    face->preserveAspect = false;
    face->gameObject()->AddComponent<Pedal>()->type = type;
}

// The brake takes the Near spot and the throttle the Far one, so the brake is left of the throttle
// on either side of the screen.
void AddPedals(Transform& layout, bool onTheRight) {
    AddPedal(layout, Pedal::PedalTypes::BREAK, onTheRight ? kSideNear : kCornerNear);
    AddPedal(layout, Pedal::PedalTypes::THROTTLE, onTheRight ? kSideFar : kCornerFar);
}

void AddSteeringButtons(Transform& layout, bool onTheRight) {
    const std::pair<TurnDirections, const char*> sides[] = {{TurnDirections::LEFT, "SteerLeft"},
                                                            {TurnDirections::RIGHT, "SteerRight"}};
    for (const auto& [direction, name] : sides) {
        const bool left = direction == TurnDirections::LEFT;
        // Left goes to Near and right to Far, so each button lies on the side it steers to. With
        // `onTheRight` set, the left button is at x 1115 and the right one at 1220.
        const glm::vec2 centre =
            onTheRight ? (left ? kSideNear : kSideFar) : (left ? kCornerNear : kCornerFar);
        Image* face = PressablePicture(layout, name, centre, kSteerSize,
                                       left ? "control_steer_left" : "control_steer_right");
        face->gameObject()->AddComponent<SteeringButton>()->direction = direction;
    }
}

SteeringWheelUI* AddWheel(GameObject& layout) {
    Image* wheel =
        Kit::Picture(layout.transform(), "SteeringWheel", kWheelCentre, glm::vec2(kWheelSize));
    Layer(wheel->gameObject());
    wheel->sprite = "control_wheel";
    wheel->preserveAspect = true;
    // Put on the layout rather than on the picture; `UI_Element` is what ties it to the wheel
    // image.
    auto* steering = layout.AddComponent<SteeringWheelUI>();
    steering->UI_Element = wheel;
    // The hub: inside the wheel's dead zone, it is where the horn goes.
    Image* hub =
        Kit::Picture(wheel->transform(), "Hub", glm::vec2(kWheelSize * 0.5f), glm::vec2(kHubSize));
    Layer(hub->gameObject());
    // Alpha 0 leaves the hub undrawn, so the wheel's own picture shows through where the horn is.
    hub->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    hub->gameObject()->AddComponent<Honk>();
    return steering;
}

// Like the wheel, the component sits on the layout and reaches its picture through `UI_Element`.
TurningLights* AddStalk(GameObject& layout) {
    Image* stalk = Kit::Picture(layout.transform(), "IndicatorStalk", kStalkCentre, kStalkSize);
    Layer(stalk->gameObject());
    stalk->sprite = "control_stalk";
    auto* lever = layout.AddComponent<TurningLights>();
    lever->UI_Element = stalk;
    return lever;
}

TiltSteering* AddTilt(GameObject& layout) {
    Kit::Icon(layout.transform(), "TiltIcon", kTiltIconCentre, kTiltIconSize, "control_tilt");
    Image* track = Kit::Frame(layout.transform(), "TiltTrack", kTiltCentre, kTiltTrackSize, "bar");
    Layer(track->gameObject());
    // Set explicitly so that the track takes the pointer.
    track->raycastTarget = true;
    // A child of the track, so its position is relative to it: half the track's size, (105, 15),
    // is the middle.
    Image* marker = Kit::Icon(track->transform(), "TiltMarker", kTiltTrackSize * 0.5f,
                              kTiltMarkerSize, "control_tilt_marker");
    auto* gauge = layout.AddComponent<TiltSteering>();
    gauge->track = track;
    gauge->marker = marker->rectTransform();
    return gauge;
}

/// The forward/reverse lever: a gate with D at the top and R at the
/// bottom, its knob authored in reverse (the lever switches once at
/// creation and stands in drive).
GearShift* AddGearLever(Transform& root) {
    GameObject* lever = Layer(Kit::Element(root, "GearLever", kLeverCentre, kLeverSize));
    Image* gate = lever->AddComponent<Image>();
    gate->sprite = "control_gear_gate";
    // Each letter is 16 from its end of the 150-unit gate: D at y 134, R at y 16.
    for (const auto& [letter, y] : {std::pair{"D", kLeverSize.y - 16.0f}, std::pair{"R", 16.0f}}) {
        Text* label = Kit::Label(lever->transform(), letter, {kLeverSize.x * 0.5f, y}, {40, 24},
                                 letter, Kit::kCaptionSize);
        label->fontStyle = FontStyle::Bold;
    }
    // Half of the handle's travel below the gate's middle (y 75), which leaves the other half
    // above it for drive.
    const float reverseY = kLeverSize.y * 0.5f - GearShift::kHandleTravel * 0.5f;
    Image* knob = Kit::Icon(lever->transform(), "Knob", {kLeverSize.x * 0.5f, reverseY}, kKnobSize,
                            "control_gear_knob");
    // The whole gate is the button, so a click need not hit the knob.
    lever->AddComponent<Button>()->targetGraphic = gate;
    auto* shift = lever->AddComponent<GearShift>();
    // Must agree with the knob's position above; changing one without the other would show the
    // wrong gear.
    shift->state = GearShift::GearStates::REVERS;
    shift->handle = knob->rectTransform();
    return shift;
}

}  // namespace

GameObject* DrivingControls::UnderThePanels(Transform& hud, const char* name) {
    GameObject* root = Layer(GameObject::Create(name, hud));
    root->AddComponent<RectTransform>()->Stretch();
    // Under every panel of the HUD: a panel that opens covers the controls.
    root->transform().SetAsFirstSibling();
    return root;
}

DrivingControls::Parts DrivingControls::Build(Transform& hud) {
    Parts parts;
    {
        // Fields such as `controllersUI` and `gearShift` are filled in after their components are
        // added. The deferral spans all of this wiring, and the block closes it before the two
        // Show calls below.
        AwakeDeferral deferral;
        GameObject* root = UnderThePanels(hud, kObjectName);
        parts.root = root;
        Transform& t = root->transform();
        // The order must follow the values of `Controllers::controllerTypes`, because the casts
        // below use them as indices. Adding or moving a scheme means changing both together.
        for (const char* name : {"LeftHanded", "RightHanded", "Tilt", "Wheel"})
            parts.layouts.push_back(Layout(t, name));
        // The flag says "on the right": here the pedals get false and go to the corner, the
        // steering buttons get true and go to the right. `RIGHT` swaps the two.
        GameObject& left = *parts.layouts[static_cast<int>(Scheme::LEFT)];
        AddPedals(left.transform(), false);
        AddSteeringButtons(left.transform(), true);
        GameObject& right = *parts.layouts[static_cast<int>(Scheme::RIGHT)];
        AddSteeringButtons(right.transform(), false);
        AddPedals(right.transform(), true);
        GameObject& tilt = *parts.layouts[static_cast<int>(Scheme::TILE)];
        parts.tilt = AddTilt(tilt);
        AddPedals(tilt.transform(), true);
        GameObject& wheel = *parts.layouts[static_cast<int>(Scheme::WHEEL)];
        parts.wheel = AddWheel(wheel);
        parts.stalk = AddStalk(wheel);
        AddPedals(wheel.transform(), true);
        // Hangs from the root and not from a layout, so switching layouts does not hide it.
        parts.gearLever = AddGearLever(t);
        parts.controllers = root->AddComponent<Controllers>();
        for (GameObject* layout : parts.layouts)
            parts.controllers->controllersUI.emplace_back(layout);
        parts.controllers->gearShift = parts.gearLever->gameObject();
    }
    // Needs the filled `controllersUI`, as `ShowGearShift` needs `gearShift`, so both come after
    // the wiring.
    parts.controllers->ShowActiveController();
    parts.controllers->ShowGearShift();
    return parts;
}
