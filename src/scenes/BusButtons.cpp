/*
 * Assembles a row of six controls in code, each a round face carrying one or more icons and the
 * vehicle component it operates. The helpers run from general to specific: a face is placed by
 * slot number, glyphs are laid on it, and the component is added to the face's own object and
 * given the glyph objects it needs. Four of the controls also get a Button that forwards clicks to
 * their component. Build runs the helpers in slot order and hands the components back to the
 * caller.
 */
#include "scenes/BusButtons.h"

#include <string>
#include <tuple>

#include "menus/art/PanelKit.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/DrivingControls.h"
#include "vehicle/Horn.h"
#include "vehicle/LightsIcon.h"
#include "vehicle/LightsSwitch.h"
#include "vehicle/Siren.h"
#include "vehicle/TurnLight.h"
#include "vehicle/UIWipers.h"

namespace {

using Kit = PanelKit;

constexpr int kUiLayer = 5;
/// The row, canvas units: centred at the top, buttons `kStep` apart.
constexpr float kRowY = 668.0f;
// Slots 0 to 5 run from x 465 to 815, so the row's middle is 640; adding a button means shifting
// this by half a step to keep it there.
constexpr float kFirstX = 465.0f;
// Faces are 60 wide, so a step of 70 leaves a gap of 10 between neighbours.
constexpr float kStep = 70.0f;
constexpr glm::vec2 kButtonSize{60.0f, 60.0f};
constexpr glm::vec2 kIconSize{44.0f, 44.0f};
// Tint of the unlit arrow and hazard sign: full white at 35% opacity, so the same sprite at full
// opacity reads as lit.
constexpr glm::vec4 kDimmed{1.0f, 1.0f, 1.0f, 0.35f};
constexpr glm::vec4 kLit{1.0f, 0.86f, 0.3f, 1.0f};

GameObject* Layer(GameObject* object) {
    object->layer = kUiLayer;
    return object;
}

glm::vec2 Slot(int index) {
    return {kFirstX + kStep * static_cast<float>(index), kRowY};
}

/// A round button face that takes the pointer.
Image* Face(Transform& parent, const std::string& name, int slot) {
    Image* face = Kit::Frame(parent, name, Slot(slot), kButtonSize, "button");
    Layer(face->gameObject());
    face->raycastTarget = true;
    return face;
}

// Every icon goes to half the button size, {30, 30}, so glyphs on one face lie exactly over each
// other.
Image* Glyph(Image& face, const std::string& name, const std::string& sprite,
             const glm::vec4& colour = glm::vec4(1.0f)) {
    Image* icon = Kit::Icon(face.transform(), name, kButtonSize * 0.5f, kIconSize, sprite);
    Layer(icon->gameObject());
    icon->color = colour;
    return icon;
}

// The listener keeps an ObjectPtr instead of the raw pointer and tests it at each click, so a
// click that finds the target gone does nothing.
template <class T>
Button* Clicked(Image& face, T* target) {
    auto* button = face.gameObject()->AddComponent<Button>();
    button->targetGraphic = &face;
    ObjectPtr<T> bound(target);
    button->onClick.AddListener([bound] {
        if (T* t = bound.Get()) t->OnClick();
    });
    return button;
}

// Serves both sides; only the sprite, the names and the direction differ. The lamp starts
// inactive, and TurnLight gets its object to switch.
TurnLight* Indicator(Transform& row, TurnDirections side, int slot) {
    const bool right = side == TurnDirections::RIGHT;
    const std::string sprite = right ? "control_indicator_right" : "control_indicator_left";
    Image* face = Face(row, right ? "IndicatorRight" : "IndicatorLeft", slot);
    Glyph(*face, "Arrow", sprite, kDimmed);
    // The lamp: the arrow lit, over the dimmed one, shown while it blinks.
    Image* lamp = Glyph(*face, "Lamp", sprite);
    lamp->gameObject()->SetActive(false);
    auto* light = face->gameObject()->AddComponent<TurnLight>();
    light->direction = side;
    light->light = lamp->gameObject();
    Clicked(*face, light);
    return light;
}

// Stacks three icons on one face, and LightsSwitch holds one object for each light state.
LightsSwitch* Lights(Transform& row, int slot) {
    Image* face = Face(row, "Lights", slot);
    auto* lights = face->gameObject()->AddComponent<LightsSwitch>();
    const std::pair<LightsTypes, const char*> icons[] = {
        {LightsTypes::NONE, "control_lights_off"},
        {LightsTypes::LOW_BEAM, "control_low_beam"},
        {LightsTypes::HIGH_BEAM, "control_high_beam"}};
    // The chained conditional picks a field of LightsSwitch by reference, so the new icon is
    // stored straight into it.
    for (const auto& [type, sprite] : icons) {
        GameObject* object = Glyph(*face, sprite, sprite)->gameObject();
        (type == LightsTypes::NONE       ? lights->lightsOff
         : type == LightsTypes::LOW_BEAM ? lights->lowBeam
                                         : lights->highBeam) = object;
    }
    // The tell-tales under the button, lit while their beam is on: green
    // dipped, blue full.
    const std::tuple<LightsTypes, const char*, float, glm::vec4> telltales[] = {
        {LightsTypes::LOW_BEAM, "DippedTellTale", -10.0f, {0.35f, 0.95f, 0.45f, 1.0f}},
        {LightsTypes::HIGH_BEAM, "FullTellTale", 10.0f, {0.35f, 0.6f, 1.0f, 1.0f}}};
    // Offsets of -10 and 10 from the middle put the lamps at x 20 and 40; at 16 wide they stay 4
    // apart.
    for (const auto& [type, name, x, colour] : telltales) {
        Image* lamp = Kit::Frame(face->transform(), name, {kButtonSize.x * 0.5f + x, -6.0f},
                                 {16.0f, 6.0f}, "bar_fill");
        Layer(lamp->gameObject());
        lamp->color = colour;
        // Just the image is disabled, not its object, so the LightsIcon added next sits on an
        // active object.
        lamp->SetEnabled(false);
        lamp->gameObject()->AddComponent<LightsIcon>()->iconType = type;
    }
    Clicked(*face, lights);
    return lights;
}

// No click listener is added here; UIWipers works with the lever image, which therefore takes the
// pointer as well as the face.
UIWipers* Wipers(Transform& row, int slot) {
    Image* face = Face(row, "Wipers", slot);
    Image* lever = Glyph(*face, "Lever", "control_wipers");
    lever->raycastTarget = true;
    auto* wipers = face->gameObject()->AddComponent<UIWipers>();
    wipers->UI_Element = lever;
    return wipers;
}

// Horn gets both glyphs as objects and, unlike the indicators, no click listener.
Horn* HornButton(Transform& row, int slot) {
    Image* face = Face(row, "Horn", slot);
    Image* off = Glyph(*face, "Off", "control_horn");
    Image* on = Glyph(*face, "On", "control_horn", kLit);
    auto* horn = face->gameObject()->AddComponent<Horn>();
    horn->on = on->gameObject();
    horn->off = off->gameObject();
    return horn;
}

Siren* Hazard(Transform& row, int slot) {
    Image* face = Face(row, "Hazard", slot);
    Glyph(*face, "Sign", "control_hazard", kDimmed);
    Image* lit = Glyph(*face, "Lit", "control_hazard");
    lit->gameObject()->SetActive(false);
    auto* siren = face->gameObject()->AddComponent<Siren>();
    siren->emergencySignals = lit->gameObject();
    Clicked(*face, siren);
    return siren;
}

}  // namespace

// The deferral lasts until return, so components wake after their fields are set, although those
// are filled in only after AddComponent.
BusButtons::Parts BusButtons::Build(Transform& hud) {
    Parts parts;
    AwakeDeferral deferral;
    GameObject* root = DrivingControls::UnderThePanels(hud, kObjectName);
    parts.root = root;
    Transform& row = root->transform();
    parts.left = Indicator(row, TurnDirections::LEFT, 0);
    parts.lights = Lights(row, 1);
    parts.wipers = Wipers(row, 2);
    parts.horn = HornButton(row, 3);
    parts.hazard = Hazard(row, 4);
    parts.right = Indicator(row, TurnDirections::RIGHT, 5);
    return parts;
}
