/*
 * Assembles the demo HUD as a tree of UI objects under one new canvas and returns pointers to the
 * parts a caller updates or listens to. Small helpers stack up: a placed rectangle becomes a
 * coloured panel, and a panel with a button and a stretched caption becomes a touch button.
 * Readouts start with fixed sample values and stay so until the caller changes them through the
 * returned struct.
 */
#include "demo/SampleHud.h"

#include "platform/render/ProceduralTextures.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UISprites.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
const glm::vec4 kPanel(0.06f, 0.08f, 0.12f, 0.62f);
const glm::vec4 kAccent(0.98f, 0.78f, 0.12f, 1.0f);
constexpr const char* kDiscSprite = "SampleHud/Disc";

/// An element anchored at `anchor` (0…1 of the screen) with its centre
/// `offset` canvas units away from it.
GameObject* Place(Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 offset,
                  glm::vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->layer = 5;
    // Both anchors are the same point, so `size` is the real width and height and does not follow
    // the parent's size.
    o->AddComponent<RectTransform>()->Set(anchor, anchor, offset, size);
    return o;
}

Image* Panel(Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 offset,
             glm::vec2 size, glm::vec4 color = kPanel) {
    Image* image = Place(parent, name, anchor, offset, size)->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* Label(Transform& parent, const char* name, const std::string& text, int size,
            TextAnchor alignment, glm::vec4 color = glm::vec4(1.0f)) {
    GameObject* o = GameObject::Create(name, parent);
    o->layer = 5;
    o->AddComponent<RectTransform>()->Stretch();
    Text* label = o->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = size;
    label->alignment = alignment;
    label->color = color;
    // The label covers its whole parent, so it must let pointer hits through to the button face
    // beneath.
    label->raycastTarget = false;
    return label;
}

Button* TouchButton(Transform& parent, const char* name, const char* caption, glm::vec2 offset) {
    Image* face =
        Panel(parent, name, {1, 0}, offset, {120, 64}, glm::vec4(0.12f, 0.16f, 0.24f, 0.85f));
    Button* button = face->gameObject()->AddComponent<Button>();
    Label(face->transform(), "Caption", caption, 20, TextAnchor::MiddleCenter)->fontStyle =
        FontStyle::Bold;
    return button;
}
}  // namespace

SampleHud SampleHudBuilder::Build(const std::string& mapSprite) {
    SampleHud hud;
    hud.canvas = GameObject::Create("HUD");
    hud.canvas->layer = 5;
    hud.canvas->AddComponent<Canvas>();
    Transform& root = hud.canvas->transform();

    Image* dash = Panel(root, "Dashboard", {0, 0}, {150, 70}, {260, 104});
    hud.speed = Label(dash->transform(), "Speed", "0 km/h", 40, TextAnchor::UpperLeft);
    hud.speed->fontStyle = FontStyle::Bold;
    // `Find` needs the exact name given to the label above. Stretched anchors turn the size into a
    // difference from the parent: 260×104 less 28×16 leaves 232×88 for the text.
    dash->transform().Find("Speed")->gameObject()->GetComponent<RectTransform>()->Set(
        {0, 0}, {1, 1}, {14, -8}, {-28, -16});
    Image* gauge =
        Panel(dash->transform(), "FuelBack", {0, 0}, {96, 22}, {168, 14}, glm::vec4(1, 1, 1, 0.2f));
    hud.fuel = Panel(gauge->transform(), "Fuel", {0.5f, 0.5f}, {0, 0}, {168, 14},
                     glm::vec4(0.3f, 0.85f, 0.35f, 1.0f));
    hud.fuel->type = Image::Type::Filled;
    hud.fuel->SetFillAmount(0.7f);
    Text* fuelLabel =
        Label(dash->transform(), "FuelLabel", "FUEL", 14, TextAnchor::LowerRight, kAccent);
    fuelLabel->gameObject()->GetComponent<RectTransform>()->Set({0, 0}, {1, 1}, {-12, 12},
                                                                {-24, -24});

    Image* stop = Panel(root, "NextStop", {0.5f, 1}, {0, -40}, {460, 56});
    hud.nextStop = Label(stop->transform(), "Stop", "Next stop: <b>Park Avenue</b>", 22,
                         TextAnchor::MiddleLeft);
    // The text box is 460 − 60 = 400 wide and its centre sits 44 right of the panel's, so text
    // starts 74 units in, clear of the timer, which ends at 48.
    hud.nextStop->gameObject()->GetComponent<RectTransform>()->Set({0, 0}, {1, 1}, {44, 0},
                                                                   {-60, 0});
    hud.timer = Panel(stop->transform(), "Timer", {0, 0.5f}, {30, 0}, {36, 36}, kAccent);
    hud.timer->type = Image::Type::Filled;
    hud.timer->fillMethod = Image::FillMethod::Radial360;
    hud.timer->fillOrigin = 2;
    hud.timer->SetFillAmount(0.65f);
    // Registered once under a fixed name, so building a second HUD reuses the disc.
    if (!UISprites::Find(kDiscSprite)) UISprites::Register(kDiscSprite, ProceduralTextures::Disc());
    hud.timer->sprite = kDiscSprite;

    // The frame shares the map's centre and is 8 units larger, which leaves a 4-unit border on
    // each side.
    Panel(root, "MapFrame", {1, 1}, {-126, -126}, {228, 228}, glm::vec4(1, 1, 1, 0.85f));
    hud.map = Panel(root, "Map", {1, 1}, {-126, -126}, {220, 220}, glm::vec4(1.0f));
    // Only the sprite's name is set here; registering a picture under it is up to the caller.
    hud.map->sprite = mapSprite;

    // Centres are 132 apart and faces 120 wide, leaving gaps of 12.
    hud.lights = TouchButton(root, "LightsButton", "LIGHTS", {-340, 52});
    hud.horn = TouchButton(root, "HornButton", "HORN", {-208, 52});
    hud.doors = TouchButton(root, "DoorsButton", "DOORS", {-76, 52});
    return hud;
}
