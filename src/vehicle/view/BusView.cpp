/*
 * Builds the drawn model of a bus once in Start, then copies the simulation's state onto it every
 * frame. The style read from the bus goes through BusGeometry, and the Build methods hang the
 * resulting parts under a "View" child, keeping the transforms, materials and lights they will
 * need later. After that the Show methods read the vehicle, wheels, doors and animators and write
 * poses, lamp switches and visibility to those kept parts. BuildBody has to come first among the
 * builders, since the others use the view or body it works on. LateUpdate does nothing until Start
 * has made the view, because the Show methods use the kept parts without checking them.
 */
#include "vehicle/view/BusView.h"

#include <algorithm>
#include <cmath>

#include "core/ControlledLine.h"
#include "core/GameController.h"
#include "platform/animation/Animator.h"
#include "platform/math/Rotations.h"
#include "platform/render/FigureAnimator.h"
#include "platform/render/FigureGeometry.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelParts.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/vehicle/Wheel.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/SteeringWheelKZ.h"
#include "vehicle/Vehicle.h"
#include "vehicle/view/BusLivery.h"
#include "vehicle/view/CarGeometry.h"
#include "vehicle/view/DestinationDisplay.h"
#include "vehicle/view/detail/BusShape.h"

namespace {

/// The steering wheel leans back towards the driver, degrees.
constexpr float kSteeringWheelTiltDegrees = 50.0f;
/// The driver looks a little down the road, over the dashboard.
constexpr float kCabEyePitchDegrees = 12.0f;
/// A headlight's beam: pitched down, its cone and its reach on low beam.
constexpr float kHeadlightPitchDegrees = 6.0f;
constexpr float kHeadlightSpotDegrees = 55.0f;
// ShowLamps sets the range again on each call, to this same 45 m or to 70 m for setting 2, so a
// change here must be made there too.
constexpr float kHeadlightRangeMetres = 45.0f;
/// The driver's shirt and hands.
constexpr glm::vec4 kShirtColour{0.3f, 0.45f, 0.6f, 1.0f};
constexpr glm::vec4 kSkinColour{0.86f, 0.68f, 0.55f, 1.0f};
/// Lamp switch values of the lamp materials: off, on, bright.
constexpr float kLampOff = 0.0f;
constexpr float kLampOn = 2.0f;
/// Folds of the articulated bus's bellows.
constexpr int kBellowsFolds = 9;

using Materials = ModelParts::Materials;

/// A part of the bus's model: on the bus's layer, casting no shadow (only the
/// body does).
GameObject* Part(const char* name, Transform& parent, std::shared_ptr<const Mesh> mesh,
                 Materials materials, const glm::vec3& at = glm::vec3(0.0f)) {
    GameObject* o = ModelParts::Part(parent, name, std::move(mesh), std::move(materials), at);
    // The layer comes from the parent, so what Start gives "View" passes down to the body and to
    // the parts hung on it. "View" must therefore have its layer before the first part is built.
    o->layer = parent.gameObject()->layer;
    o->GetComponent<MeshRenderer>()->castShadows = false;
    return o;
}

// One lit lamp is enough. ActiveInHierarchy also counts a lamp as off when a parent is switched
// off. Lamps that are gone are skipped, and an empty list reads as off.
bool AnyActive(const std::vector<ObjectPtr<GameObject>>& lamps) {
    return std::any_of(lamps.begin(), lamps.end(), [](const ObjectPtr<GameObject>& lamp) {
        return lamp && lamp->ActiveInHierarchy();
    });
}

// Eases in and out with zero speed at both ends: 0.25 gives 0.0625 × 2.5 = 0.156, and 0.5 stays
// 0.5. The clamp holds animation times past 1 at fully done; without it the curve would turn back
// down.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

/// Reversing lamps where the bus has its "Lights/Reverse" lamps.
std::shared_ptr<Mesh> ReverseLamps(const GameObject& bus, float bodyCenterZ) {
    MeshBuilder b;
    if (const Transform* group = bus.transform().Find("Lights/Reverse")) {
        for (int i = 0; i < group->ChildCount(); ++i) {
            // The position is read in the group's own frame and used as if it were the bus's,
            // which holds while the group sits unturned at the bus's origin. The mesh hangs on the
            // body, so the body's offset is taken off: a lamp at z = -5.9 with the body centred at
            // -0.2 goes to -5.7. Without the group the mesh is simply empty.
            glm::vec3 at = group->GetChild(i)->LocalPosition();
            at.z -= bodyCenterZ;
            b.AddBox(at, glm::vec3(0.18f, 0.1f, 0.05f));
        }
    }
    return b.Build("BusReverseLamps");
}

/// The driver's forearms from below the shoulders to the wheel's rim, in
/// the shirt's colour with bare hands, as the driver sees them.
std::shared_ptr<Mesh> Arms(const BusParts& parts) {
    MeshBuilder b;
    const glm::vec3 wheel = parts.steeringWheelPosition;
    for (float side : {-1.0f, 1.0f}) {
        // Eye and wheel positions are both in the body's frame, so the arms are built there and
        // hung at its origin. They are one fixed mesh beside the steering wheel and do not turn
        // with it.
        const glm::vec3 elbow = parts.cabEyePosition + glm::vec3(side * 0.24f, -0.52f, 0.12f);
        const glm::vec3 hand = wheel + glm::vec3(side * 0.17f, 0.06f, -0.04f);
        b.SetColor(kShirtColour);
        // The sleeve ends 82% of the way from elbow to hand, leaving the hand bare.
        b.AddCylinderBetween(elbow, glm::mix(elbow, hand, 0.82f), 0.045f, 8);
        b.SetColor(kSkinColour);
        b.AddSphere(hand, glm::vec3(0.05f, 0.045f, 0.06f), 8, 5, false);
    }
    return b.Build("DriverArms");
}

}  // namespace

// The state names are parameters so that doors and the platform share this rule. Closing runs the
// easing backwards: a quarter of the way through it the door is still 1 - 0.156 = 0.844 open. A
// state that is none of the three counts as closed.
float BusView::OpenFraction(const Animator& animator, const char* opening, const char* open,
                            const char* closing) {
    if (animator.IsInState(open)) return 1.0f;
    if (animator.IsInState(opening)) return Smooth(animator.NormalizedTime());
    if (animator.IsInState(closing)) return 1.0f - Smooth(animator.NormalizedTime());
    return 0.0f;
}

// Falls back to the bus's own transform while there is no view, so a camera that asks before Start
// still has something to follow.
Transform* BusView::ViewRoot() const {
    GameObject* view = view_.Get();
    return view ? &view->transform() : &transform();
}

void BusView::Start() {
    // Has to be set before BuildBody, which looks to the vehicle for the glass material.
    bus_ = GetComponent<Vehicle>();
    const BusViewDetail::BusShape shape = BusViewDetail::ReadBusShape(*gameObject());
    style_ = shape.style;
    const BusParts parts = BusGeometry::BuildBus(style_);
    GameObject* view = GameObject::Create("View", transform());
    view->layer = gameObject()->layer;
    view_ = view;
    BuildBody(parts);
    // The body mesh is centred on its own length, while the bus's origin may lie elsewhere along
    // z. Whatever hangs on the body is therefore placed relative to bodyCenterZ, as the joints
    // below are.
    body_->SetLocalPosition(glm::vec3(0.0f, 0.0f, shape.bodyCenterZ));
    for (float z : shape.jointsZ) {
        // The bellows between two sections: folds of rubber, the turntable
        // ring under them.
        MeshBuilder b;
        const float centreY = (style_.floorHeightMetres + style_.heightMetres) * 0.5f;
        const float tall = style_.heightMetres - style_.floorHeightMetres - 0.1f;
        const float at = z - shape.bodyCenterZ;
        for (int fold = 0; fold < kBellowsFolds; ++fold) {
            // Nine folds run from t = 0 to 1, so their centres go from -0.36 to +0.36 m around the
            // joint in steps of 0.09 m. At 0.08 m deep they leave 1 cm between them. The fold
            // count must stay above 1 or this divides by zero.
            const float t = static_cast<float>(fold) / static_cast<float>(kBellowsFolds - 1);
            const bool ridge = fold % 2 == 0;
            b.SetColor(ridge ? glm::vec4(0.16f, 0.16f, 0.17f, 1.0f)
                             : glm::vec4(0.07f, 0.07f, 0.08f, 1.0f));
            // On a 2.55 m bus a ridge is 2.57 m wide and stands 1 cm out from each side, while a
            // valley at 2.51 m lies 2 cm inside. Even folds are ridges, so an odd count puts a
            // ridge at both ends.
            const float grow = ridge ? 0.06f : 0.0f;
            b.AddBox(
                glm::vec3(0.0f, centreY, at + (t - 0.5f) * 0.72f),
                glm::vec3(style_.widthMetres - 0.04f + grow, tall + grow, 0.72f / kBellowsFolds));
        }
        b.SetColor(glm::vec4(0.25f, 0.25f, 0.27f, 1.0f));
        // The ring starts 0.12 m below the floor and is 0.12 m tall, so its top meets the floor.
        b.AddCylinder(glm::vec3(0.0f, style_.floorHeightMetres - 0.12f, at), 0.9f, 0.12f, 16, true,
                      true);
        Part("Joint", *body_, b.Build("BusJoint"), {MaterialLibrary::Get("Painted")});
    }
    BuildWheels();
    BuildDoors(parts);
    BuildLamps(parts);
    // Must follow BuildLamps, which creates the reverse material; earlier it would still be null.
    Part("ReverseLamps", *body_, ReverseLamps(*gameObject(), shape.bodyCenterZ), {lamps_.reverse});
    BuildCab(parts);
    FollowDestination();
    steps_.Reset();
    // The Show methods run once here so that the parts have their right poses and lamps before the
    // first LateUpdate.
    PlaceView();
    ShowWheels();
    ShowDoors();
    ShowLamps();
    ShowCab();
    FollowDestination();
}

void BusView::BuildBody(const BusParts& parts) {
    // A copy, so that this bus's colours do not repaint others using the library material. The
    // livery is picked by the object's exact name, and an unlisted name gets the first entry.
    std::shared_ptr<Material> paint = MaterialLibrary::Copy("BusBody");
    const BusLivery livery = BusLivery::For(gameObject()->name);
    paint->SetColor("_Color0", livery.main);
    paint->SetColor("_Color1", livery.band);
    paint->SetColor("_Color2", livery.roof);
    // The bus's own glass: the rain wets it through its "_Cutoff".
    std::shared_ptr<Material> glass = MaterialLibrary::Copy("Glass");
    // The vehicle and the windows must share one material, or changes made through the vehicle
    // would not show. If the vehicle already has one it is used and the copy is dropped; otherwise
    // the copy becomes the vehicle's.
    if (Vehicle* bus = bus_.Get()) {
        if (!bus->glassMaterial) bus->glassMaterial = glass;
        glass = bus->glassMaterial;
    }
    // The destination display's picture is lit from within (unlit shading).
    destination_ = Material::Create(ShaderKind::Unlit, "Destination");
    // The materials are listed in the order of the sub-mesh constants: shell, trim, glass,
    // display.
    GameObject* body = Part("Body", view_->transform(), parts.body,
                            {paint, MaterialLibrary::Get("Painted"), glass, destination_});
    body->GetComponent<MeshRenderer>()->castShadows = true;
    body_ = &body->transform();
    Part("Mirrors", *body_, parts.mirrors, {MaterialLibrary::Get("Painted")});
}

void BusView::BuildWheels() {
    // The models hang on the view and not on the body, because ShowWheels writes poses in the
    // bus's frame, without the body's z offset. Narrow wheels are drawn at least 0.25 m wide.
    for (Wheel* wheel : GetComponentsInChildren<Wheel>(true)) {
        const auto mesh = CarGeometry::BuildWheel(wheel->radius, std::max(wheel->width, 0.25f));
        GameObject* model =
            Part("Wheel", view_->transform(), mesh, {MaterialLibrary::Get("Painted")});
        wheels_.push_back({wheel, &model->transform()});
    }
}

void BusView::BuildDoors(const BusParts& parts) {
    const Materials leafMaterials = {MaterialLibrary::Get("Painted"),
                                     MaterialLibrary::Get("Glass")};
    std::vector<BusDoorPoint*> doors = GetComponentsInChildren<BusDoorPoint>(true);
    // Door point i takes leaves 2i and 2i + 1, so the door points must come in the same order as
    // the style's doors. The loop ends with the shorter list: three door points and four leaves
    // dress the first two doors only.
    for (std::size_t i = 0; i < doors.size() && 2 * i + 1 < parts.doorLeaves.size(); ++i) {
        DoorLeaves d;
        d.door = doors[i];
        for (int k = 0; k < 2; ++k) {
            const BusDoorLeaf& leaf = parts.doorLeaves[2 * i + static_cast<std::size_t>(k)];
            d.leaves[k] =
                &Part("DoorLeaf", *body_, leaf.mesh, leafMaterials, leaf.hinge)->transform();
            d.openYaw[k] = leaf.openYawDegrees;
        }
        doors_.push_back(d);
    }
    // A negative platformDoor means the bus has no platform; platform_ then stays null and
    // ShowDoors leaves it out.
    if (style_.platformDoor >= 0) {
        platform_ = &Part("Platform", *body_, parts.platform, {MaterialLibrary::Get("Painted")},
                          parts.platformHinge)
                         ->transform();
        platformStowedRoll_ = parts.platformStowedRollDegrees;
        platformDeployedRoll_ = parts.platformDeployedRollDegrees;
    }
}

void BusView::BuildLamps(const BusParts& parts) {
    // Groups that look alike still get separate copies, since the switch is a material value: with
    // one shared "RearLamp", braking would light the tail lamps too.
    lamps_.head = MaterialLibrary::Copy("HeadLamp");
    lamps_.rear = MaterialLibrary::Copy("RearLamp");
    lamps_.brake = MaterialLibrary::Copy("RearLamp");
    lamps_.reverse = MaterialLibrary::Copy("HeadLamp");
    lamps_.left = MaterialLibrary::Copy("Indicator");
    lamps_.right = MaterialLibrary::Copy("Indicator");
    Part("HeadLamps", *body_, parts.headLamps, {lamps_.head});
    Part("RearLamps", *body_, parts.rearLamps, {lamps_.rear});
    Part("BrakeLamps", *body_, parts.brakeLamps, {lamps_.brake});
    Part("IndicatorsLeft", *body_, parts.indicatorsLeft, {lamps_.left});
    Part("IndicatorsRight", *body_, parts.indicatorsRight, {lamps_.right});
    for (const glm::vec3& at : parts.headlightPositions) {
        lamps_.beams.push_back(AddHeadlight(*body_, at));
        lamps_.headFlares.push_back(ModelParts::Flare(*body_, "Flare", at + glm::vec3(0, 0, 0.05f),
                                                      {1.0f, 0.95f, 0.85f, 1}, 1.4f, false));
    }
    for (const glm::vec3& at : parts.rearLightPositions)
        lamps_.rearFlares.push_back(
            ModelParts::Flare(*body_, "Flare", at, {1.0f, 0.1f, 0.05f, 1}, 0.8f, true));
}

Light* BusView::AddHeadlight(Transform& body, const glm::vec3& at) {
    GameObject* spot = GameObject::Create("Headlight", body);
    spot->transform().SetLocalPosition(at);
    // A positive pitch tips the beam down from +z. At 6 degrees it falls about 0.105 m per metre,
    // so from a lamp 0.8 m up its middle meets the road about 7.6 m ahead.
    spot->transform().SetLocalRotation(Rotations::Euler(kHeadlightPitchDegrees, 0, 0));
    auto* light = spot->AddComponent<Light>();
    light->type = LightType::Spot;
    light->spotAngle = kHeadlightSpotDegrees;
    light->range = kHeadlightRangeMetres;
    light->intensity = 0.0f;
    light->color = glm::vec4(1.0f, 0.95f, 0.85f, 1.0f);
    return light;
}

void BusView::BuildCab(const BusParts& parts) {
    steeringWheel_ = &Part("SteeringWheel", *body_, parts.steeringWheel,
                           {MaterialLibrary::Get("Painted")}, parts.steeringWheelPosition)
                          ->transform();
    FigureStyle look;
    look.shirtColor = kShirtColour;
    driver_ = FigureGeometry::Spawn(FigureGeometry::BuildFigure(look),
                                    MaterialLibrary::Get("Painted"), *body_);
    // The seat position marks the hips, so the figure's origin goes 0.9 m beneath it.
    driver_->transform().SetLocalPosition(parts.driverSeatPosition - glm::vec3(0, 0.9f, 0));
    driver_->AddComponent<FigureAnimator>()->pose = FigureAnimator::Pose::Sit;
    // The eye and the mirror are bare transforms on the body, so a camera using them moves with
    // the drawn, interpolated bus.
    GameObject* eye = GameObject::Create("CabEye", *body_);
    eye->transform().SetLocalPosition(parts.cabEyePosition);
    eye->transform().SetLocalRotation(Rotations::Euler(kCabEyePitchDegrees, 0.0f, 0.0f));
    cabEye_ = &eye->transform();
    GameObject* mirror = GameObject::Create("DriverMirror", *body_);
    mirror->transform().SetLocalPosition(parts.driverMirrorPosition);
    driverMirror_ = &mirror->transform();
    arms_ = Part("Arms", *body_, Arms(parts), {MaterialLibrary::Get("Painted")});
    // Hidden to match the visible driver; ShowCab swaps the two.
    arms_->SetActive(false);
}

// May be called before Start: the texts are kept, and FollowDestination paints them once the
// display's material exists.
void BusView::ShowDestination(const std::string& line, const std::string& terminus) {
    destinationPinned_ = true;
    pinnedLine_ = line;
    pinnedTerminus_ = terminus;
    if (destination_) PaintDestination(line, terminus);
}

void BusView::FollowDestination() {
    if (destinationPinned_) {
        PaintDestination(pinnedLine_, pinnedTerminus_);
        return;
    }
    const GameController* game = GameController::GetInstance();
    const ControlledLine* line = game ? game->currentLine.As<ControlledLine>() : nullptr;
    const bool driven = line && game->currentVehicle.Get() == bus_.Get();
    if (driven)
        PaintDestination(line->LineName(), line->LastStopName());
    else
        PaintDestination({}, {});
}

void BusView::PaintDestination(const std::string& line, const std::string& terminus) {
    // FollowDestination comes here every frame, so a new picture is painted only when the text
    // changes. The line break keeps the two texts apart in the comparison. Two empty texts give
    // "\n", the value destinationShown_ starts with, so a blank display paints nothing until some
    // line has been shown.
    const std::string shown = line + "\n" + terminus;
    if (shown == destinationShown_ || !destination_) return;
    destinationShown_ = shown;
    destination_->SetMainTexture(DestinationDisplay::Paint(line, terminus));
}

// Hands over the bus's pose at each physics step, for DrawnPose to interpolate from in PlaceView.
void BusView::FixedUpdate() {
    steps_.BeforeStep(transform());
}

void BusView::PlaceView() {
    glm::vec3 position;
    glm::quat rotation;
    steps_.DrawnPose(transform(), position, rotation);
    // The view is a child of the bus and would otherwise jump along with it at each physics step,
    // so its world pose is written afresh for every drawn frame.
    view_->transform().SetPositionAndRotation(position, rotation);
}

void BusView::ShowWheels() {
    // Wheel poses are taken relative to the simulated bus and reused under the drawn one, so the
    // wheels stay with the body. With the bus at z = 100 and a wheel at 103 the local z is 3; if
    // the view is drawn at 99.8, the wheel appears at 102.8.
    const glm::mat4 toBus = glm::inverse(transform().LocalToWorldMatrix());
    for (const WheelPart& part : wheels_) {
        const Wheel* wheel = part.wheel.Get();
        if (!wheel) continue;
        const glm::mat4 local = toBus * wheel->transform().LocalToWorldMatrix();
        part.model->SetLocalPosition(glm::vec3(local[3]));
        // Normalised because the matrix product carries rounding, and a rotation needs a unit
        // quaternion.
        part.model->SetLocalRotation(glm::normalize(glm::quat_cast(glm::mat3(local))));
    }
}

void BusView::ShowDoors() {
    for (const DoorLeaves& d : doors_) {
        const BusDoorPoint* door = d.door.Get();
        const Animator* animator = door ? door->animator.Get() : nullptr;
        // A door without an animator is drawn shut. Otherwise the leaf turns by its share of the
        // full yaw: a 90 degree leaf at 0.5 stands at 45.
        const float open =
            animator ? OpenFraction(*animator, "DoorOpen", "Open", "DoorClose") : 0.0f;
        for (int k = 0; k < 2; ++k)
            d.leaves[k]->SetLocalRotation(Rotations::Euler(0.0f, d.openYaw[k] * open, 0.0f));
    }
    const Vehicle* bus = bus_.Get();
    if (!platform_ || !bus || !bus->platform) return;
    // With the default rolls of 180 and -12 degrees, half out is 84, so the platform swings over
    // through upright.
    const float out = OpenFraction(*bus->platform, "PlatformOpen", "Out", "PlatformClose");
    // The platform folds out of the floor as one movement.
    platform_->SetLocalRotation(
        Rotations::Euler(0.0f, 0.0f, glm::mix(platformStowedRoll_, platformDeployedRoll_, out)));
}

void BusView::ShowLamps() {
    const Vehicle* bus = bus_.Get();
    if (!bus) return;
    const int beam = static_cast<int>(bus->lightsType);
    // The head lamps take the setting's number itself, while the other groups only switch between
    // kLampOff and kLampOn.
    lamps_.head->SetFloat("_LightSwitch", static_cast<float>(beam));
    lamps_.rear->SetFloat("_LightSwitch", beam > 0 ? kLampOn : kLampOff);
    lamps_.brake->SetFloat("_LightSwitch", bus->isBreaking ? kLampOn : kLampOff);
    const GameObject* reverse = bus->revLights.Get();
    lamps_.reverse->SetFloat("_LightSwitch",
                             reverse && reverse->ActiveInHierarchy() ? kLampOn : kLampOff);
    lamps_.left->SetFloat("_LightSwitch", AnyActive(bus->leftTurnLights) ? kLampOn : kLampOff);
    lamps_.right->SetFloat("_LightSwitch", AnyActive(bus->rightTurnLights) ? kLampOn : kLampOff);
    for (Light* light : lamps_.beams) {
        // Setting 0 is dark, 1 gives intensity 3 over 45 m and 2 gives 5 over 70 m.
        light->intensity = beam == 0 ? 0.0f : beam == 1 ? 3.0f : 5.0f;
        light->range = beam == 2 ? 70.0f : 45.0f;
    }
    for (LensFlare* f : lamps_.headFlares)
        f->brightness = beam == 0 ? 0.0f : beam == 1 ? 0.7f : 1.2f;
    // Braking outranks the tail lights and shows even with the lights switched off.
    for (LensFlare* f : lamps_.rearFlares)
        f->brightness = bus->isBreaking ? 0.6f : beam > 0 ? 0.35f : 0.0f;
}

void BusView::ShowCab() {
    const Vehicle* bus = bus_.Get();
    const SteeringWheelKZ* wheel = bus ? bus->wheel.Get() : nullptr;
    const float angle = wheel ? wheel->currentAngle : 0.0f;
    // The right-hand turn applies first: the wheel spins about its own axis and is then leaned
    // back. In the other order the rim would wobble as it turned.
    steeringWheel_->SetLocalRotation(Rotations::Euler(kSteeringWheelTiltDegrees, 0.0f, 0.0f) *
                                     Rotations::Euler(0.0f, 0.0f, -angle));
    // Either the whole driver or the forearms show, not both. Without a vehicle it is the driver.
    const bool shown = !(bus && bus->handsVisible);
    if (driver_->activeSelf() != shown) driver_->SetActive(shown);
    if (arms_->activeSelf() == shown) arms_->SetActive(!shown);
}

void BusView::UpdatePose() {
    // Whoever asks first in a frame places the view, and later calls in that frame return at once,
    // so a camera and LateUpdate see the same pose.
    if (!view_ || posedFrame_ == Time::FrameCount()) return;
    posedFrame_ = Time::FrameCount();
    PlaceView();
}

void BusView::LateUpdate() {
    if (!view_) return;
    UpdatePose();
    ShowWheels();
    ShowDoors();
    ShowLamps();
    ShowCab();
    FollowDestination();
}
