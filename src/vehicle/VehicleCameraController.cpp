/*
 * Drives the game camera around a bus: cab look-around, chase, fixed, garage and bus stop views.
 * Event handlers pick a list of camera configurations and an index into it, then SetCamera makes
 * that entry current and ApplyMode loads its target and settings. Touch, wheel and pad input only
 * change the shared orbit angles and distance; LateUpdate then limits those values and places the
 * camera by the current mode. Anchor poses come through Drawn, so the camera follows the bus as it
 * is displayed. The list and index must be set before SetCamera runs, and ResetCamera after it,
 * since it starts the chase from the new target.
 */
#include "vehicle/VehicleCameraController.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/input/Input.h"
#include "platform/math/Rotations.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Waits.h"
#include "platform/ui/Canvas.h"
#include "platform/vehicle/Drivetrain.h"
#include "vehicle/AmbientAudioManager.h"
#include "vehicle/CameraMove.h"
#include "vehicle/DesktopBindings.h"
#include "vehicle/DesktopControls.h"
#include "vehicle/Vehicle.h"
#include "vehicle/detail/CameraMath.h"
#include "vehicle/view/BusView.h"

namespace {

using Mode = CameraConfiguration::Mode;

// These names tell the two routines apart when they are handed to StartRoutine.
constexpr const char* kRefreshRoutine = "RefreshCamera";
constexpr const char* kCoastRoutine = "SmoothEndOrbit";
/// The look-around turns in place almost at once: the slerp's rate, 1/s.
constexpr float kLookAroundRate = 50.0f;
/// The orbit chase counts as driving one way above this speed along the
/// bus, m/s, and swings round after this long, seconds.
constexpr float kDrivingDirectionSpeed = 1.0f;
constexpr float kSwingAfterSeconds = 1.0f;
// The swing can only begin between one and two seconds of steady driving; past that, the bus has
// to slow down and restart the timer first.
constexpr float kSwingUntilSeconds = 2.0f;
/// Degrees the look-around tilts per second of a full right stick.
constexpr float kPadTiltDegreesPerSecond = 60.0f;

float YawOf(const glm::quat& rotation) {
    return Rotations::ToEuler(rotation).y;
}

// Drops the vertical part, so hills and suspension travel do not count as movement along the road.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

// Falls back to the bus object itself when it has no separate engine object. The result may be
// null, so callers test it before use.
Drivetrain* DrivetrainOf(Vehicle& bus) {
    GameObject* engine = bus.engine ? bus.engine.Get() : bus.gameObject();
    return engine->GetComponent<Drivetrain>();
}

// Wraps one camera as a whole list, so that index 0 selects it and SetCamera needs no special case
// for garage and stop views.
std::vector<ObjectPtr<CameraConfiguration>> Only(const ObjectPtr<CameraConfiguration>& camera) {
    return {camera};
}

// Readings inside the dead zone become exactly zero, so a stick at rest cannot creep the view.
// Values outside it pass unscaled: with a zone of 0.2, a reading of 0.19 gives 0 and 0.25 stays
// 0.25.
float PadAxis(const char* name) {
    const float value = Input::GetAxis(name);
    return std::abs(value) < DesktopBindings::kPadDeadZone ? 0.0f : value;
}

}  // namespace

// --- hooks ---------------------------------------------------------------------

void VehicleCameraController::Awake() {
    // The map and what no camera shows are drawn for the map camera alone.
    if (Camera* camera = GetComponent<Camera>())
        camera->cullingMask &= ~Layers::GetMask({"Map", "Invisible"});
}

void VehicleCameraController::OnEnable() {
    // Each enabling starts with input accepted and no automatic turn marked as running.
    touchBlocked = SmothMoveIsWorking = false;
    auto& c = connections_;
    c.Connect(GameEvents::OnVehicleSelectStart, this,
              &VehicleCameraController::HandleOnVehicleSelectStart);
    c.Connect(GameEvents::OnVehicleSelected, this,
              &VehicleCameraController::HandleOnVehicleSelected);
    c.Connect(GameEvents::OnVehicleEnterBusStop, this,
              &VehicleCameraController::HandleOnVehicleEnterBusStop);
    c.Connect(GameEvents::OnBusStopCamChange, this,
              &VehicleCameraController::HandleOnBusStopCamChange);
    c.Listen(DesktopControls::OnNextCameraAction, [this] { ChangeCameraByPlayer(); });
    c.Connect(HudEvents::OnDirectionChangeAction, this, &VehicleCameraController::DirChange);
    c.Connect(CameraMove::OnTouchMoved, this, &VehicleCameraController::HandleTouchMoved);
    c.Listen(CameraMove::OnTouchEnded, [this](const PointerEventData&) { HandleTouchEnded(); });
    c.Connect(CameraMove::OnScaled, this, &VehicleCameraController::HandleScaled);
    c.Connect(CameraMove::OnWheel, this, &VehicleCameraController::HandleWheel);
    m_transform = &transform();
    // The orbit distance is reloaded from the settings first; ResetCamera then restarts the chase,
    // or does nothing while there is no target.
    ReinitialiseOrbit();
    ResetCamera();
}

// Pairs with OnEnable, which connects everything again; without it a second enabling would leave
// handlers connected twice.
void VehicleCameraController::OnDisable() {
    connections_.DisconnectAll();
}

void VehicleCameraController::Start() {
    layerMask = LayerMask{Layers::GetMask({"Building"})};
}

void VehicleCameraController::Update() {
    ReadPad(Time::DeltaTime());
}

// Runs after Update, so pad input read this frame already counts. With no usable configuration but
// a target left, the camera still chases that target smoothly.
void VehicleCameraController::LateUpdate() {
    const float dt = Time::DeltaTime();
    CameraConfiguration* camera = config.Get();
    if (configurations.empty() || !camera) {
        if (target) FollowSmooth(dt);
        return;
    }
    switch (camera->mode) {
        case Mode::Fixed:
            FollowFixed();
            // The snap request lasts for one placed frame; left set, it would switch smoothing off
            // for good.
            snapNext_ = false;
            return;
        case Mode::SmoothFollow:
            FollowSmooth(dt);
            break;
        case Mode::Orbit:
            LookAround(dt);
            break;
        case Mode::SmoothFollowOrbit:
            FollowOrbit(dt, false);
            break;
        case Mode::BusStopCam:
            FollowOrbit(dt, true);
            break;
    }
    lastCameraPosition = transform().Position();
    snapNext_ = false;
}

// Gives the share of the remaining gap to close this frame. A damping of 3 at 0.02 s gives 0.06,
// so 6% is covered; during a snap it is 1 and the camera lands on its goal at once.
float VehicleCameraController::Blend(float rateTimesDt) const {
    return snapNext_ ? 1.0f : rateTimesDt;
}

// Selects a view directly by index; without a bus, or with an index outside its list, the current
// view stays.
void VehicleCameraController::ShowCamera(int index) {
    Vehicle* bus = truck.Get();
    if (!bus || index < 0 || index >= static_cast<int>(bus->cameras.size())) return;
    configurations = bus->cameras;
    currentCamera = index;
    if (GameController* game = GameController::GetInstance(); game && game->currentProfile)
        game->currentProfile->cameraView = currentCamera;
    // The order matters: SetCamera chooses the target, ResetCamera reads its pose, and the snap
    // then skips the glide from the old view.
    SetCamera();
    ResetCamera();
    Snap();
}

// --- switching -----------------------------------------------------------------

void VehicleCameraController::ChangeCamera() {
    if (configurations.empty()) return;
    currentCamera += 1;
    if (currentCamera >= static_cast<int>(configurations.size())) currentCamera = 0;
    if (GameController* game = GameController::GetInstance(); game && game->currentProfile)
        game->currentProfile->cameraView = currentCamera;
    SetCamera();
}

bool VehicleCameraController::ChangeCameraByPlayer() {
    // At a stop only the stop's camera is in the list: stepping through it
    // would only spoil the index the view comes back to.
    if (AtBusStop() || configurations.empty()) return false;
    ChangeCamera();
    return true;
}

// Decided by the mode of the current configuration, so it turns true only once SetCamera has
// applied a stop camera.
bool VehicleCameraController::AtBusStop() const {
    const CameraConfiguration* camera = config.Get();
    return camera && camera->mode == Mode::BusStopCam;
}

void VehicleCameraController::WaitAndRefresh() {
    StartRoutine(kRefreshRoutine, RefreshCamera());
}

Routine VehicleCameraController::RefreshCamera() {
    co_await EndOfFrame();
    // Stepping back one and letting ChangeCamera step forward applies the same view again. With
    // three cameras, index 0 goes to 2 and returns to 0.
    currentCamera -= 1;
    if (currentCamera < 0) currentCamera = static_cast<int>(configurations.size()) - 1;
    ChangeCamera();
}

void VehicleCameraController::SetCamera() {
    // An index outside the list or an empty entry leaves the previous configuration in force.
    if (currentCamera < 0 || currentCamera >= static_cast<int>(configurations.size())) return;
    CameraConfiguration* camera = configurations[static_cast<std::size_t>(currentCamera)].Get();
    if (!camera) return;
    config = camera;
    // Cleared before ApplyMode, which may set a starting pitch of its own.
    m_orbitX = m_orbitY = 0.0f;
    obstruction.Reset();
    Camera* view = GetComponent<Camera>();
    if (view) view->fieldOfView = CameraMath::FieldOfView(currentCamera, Input::ScreenSize());
    if (truck) {
        // Must come before the event below, because it updates the isInside value that the event
        // passes on.
        ShowInsideParts(camera->IsInside());
        if (GameEvents* events = GameEvents::GetInstance()) events->VehicleCameraChange(isInside);
    }
    ApplyMode(*camera);
    if (view) view->nearClipPlane = camera->cameraNearClippingPlane;
    AmbientAudioManager::SetInside(camera->mode == Mode::Orbit);
}

// Swaps the driver's arms and full model between a visible and a hidden layer, so that only one of
// them shows. It dereferences truck unchecked, so the caller must make sure there is a bus.
void VehicleCameraController::ShowInsideParts(bool inside) {
    Vehicle& bus = *truck;
    SetModelLayer(bus.driverArms.Get(), inside ? "Player" : "Invisible");
    SetModelLayer(bus.driverModel.Get(), inside ? "Invisible" : "Player");
    bus.handsVisible = inside;
    bus.setMirrorActive();
    if (Canvas* map = bus.onboardMap.Get()) map->gameObject()->SetActive(inside);
    isInside = inside;
}

void VehicleCameraController::SetModelLayer(GameObject* model, const std::string& layer) {
    if (!model) return;
    const int index = Layers::NameToLayer(layer);
    // A layer name without an index leaves the model on the layer it had.
    if (index < 0) return;
    model->layer = index;
    for (Renderer* renderer : model->GetComponentsInChildren<Renderer>(true))
        renderer->gameObject()->layer = index;
}

// Loads the mode's target and settings. Settings are rebuilt from their defaults before values are
// copied in, so nothing from the previous camera of that kind carries over.
void VehicleCameraController::ApplyMode(CameraConfiguration& camera) {
    Transform& anchor = camera.transform();
    switch (camera.mode) {
        case Mode::Fixed: {
            // A position of exactly zero stands for a camera not placed yet, so the first one is
            // placed at once even when smoothSwitch is set.
            if (!camera.smoothSwitch || lastCameraPosition == glm::vec3(0.0f)) {
                const Pose at = Drawn(anchor);
                Place(at.position, at.rotation);
                lastCameraPosition = at.position;
            }
            target = camera.target ? &camera.target->transform() : &anchor;
            targetFixedPosition = camera.targetLookAt ? &camera.targetLookAt->transform() : nullptr;
            return;
        }
        case Mode::SmoothFollow:
            smoothFollowSettings = CameraSmoothFollowSettings{};
            smoothFollowSettings.distance = camera.distance;
            smoothFollowSettings.height = camera.height;
            target = &anchor;
            return;
        case Mode::Orbit:
            target = &anchor;
            orbitSettings = CameraOrbitSettings{};
            orbitSettings.distance = camera.distance;
            ApplyOrbitLimits(camera);
            m_orbitY = camera.startPitch;
            // Starting from the anchor's rotation keeps the slerp in LookAround from sweeping over
            // from the previous view.
            transform().SetRotation(Drawn(anchor).rotation);
            if (camera.followObject) ReinitialiseOrbit();
            return;
        case Mode::SmoothFollowOrbit:
        case Mode::BusStopCam: {
            // A stop camera circles its look-at object when it has one; otherwise it circles its
            // own anchor like the ordinary orbit chase.
            const bool stop = camera.mode == Mode::BusStopCam && camera.targetLookAt;
            target = stop ? &camera.targetLookAt->transform() : &anchor;
            orbitSettings = CameraOrbitSettings{};
            orbitSettings.distance = camera.distance;
            orbitSettings.height = camera.height;
            ApplyOrbitLimits(camera);
            transform().SetRotation(Drawn(*target).rotation);
            if (camera.followObject) {
                // Both calls depend on the lines above: the first copies the new distance, the
                // second reads the pose of the new target.
                ReinitialiseOrbit();
                ResetCamera();
            }
            return;
        }
    }
}

// Has to follow the reset of orbitSettings in ApplyMode, which would otherwise wipe these limits.
void VehicleCameraController::ApplyOrbitLimits(const CameraConfiguration& camera) {
    CameraOrbitSettings& o = orbitSettings;
    o.minDistance = camera.minDistance;
    o.maxDistance = camera.maxDistance;
    o.minVerticalAngle = camera.minPitch;
    o.maxVerticalAngle = camera.maxPitch;
    o.minHorizontalAngle = camera.minYaw;
    o.maxHorizontalAngle = camera.maxYaw;
    o.followObject = camera.followObject;
    o.orbitDamping = camera.orbitDumping;
    o.cameraHandle = camera.cameraHandle;
    o.cameraHandleRotAxis = camera.cameraHandleRotAxis;
    o.cameraHandleMaxAngle = camera.cameraHandleMaxAngle;
    o.cameraStartOffsetAngle = camera.cameraStartOffsetAngle;
}

void VehicleCameraController::ReinitialiseOrbit() {
    m_orbitDistance = orbitSettings.distance;
    m_orbitX = m_orbitY = 0.0f;
}

void VehicleCameraController::ResetCamera() {
    m_transform = &transform();
    const Transform* followed = target.Get();
    if (!followed) return;
    const Pose at = Drawn(*followed);
    // Without this, the next frame would take the jump from the old target to the new one for
    // movement of the bus.
    m_smoothLastPos = at.position;
    // A forward velocity of 2 gives the chase a heading to blend from before the bus has moved.
    m_smoothVelocity = (at.rotation * glm::vec3(0.0f, 0.0f, 1.0f)) * 2.0f;
    m_smoothTargetAngle = YawOf(at.rotation);
}

// --- events --------------------------------------------------------------------

void VehicleCameraController::HandleOnVehicleSelectStart(Vehicle* vehicle) {
    currentCamera = 0;
    // An event without a vehicle shows the garage view of the one selected before it; if there was
    // none, the view is left alone.
    Vehicle* bus = vehicle ? vehicle : prevVehicle.Get();
    if (!bus) return;
    configurations = Only(bus->garageCamera);
    prevVehicle = bus;
    if (Drivetrain* drivetrain = DrivetrainOf(*bus)) drivetrain->SetEngineStarted(false);
    SetCamera();
}

void VehicleCameraController::HandleOnVehicleSelected(Vehicle* vehicle) {
    // Set before SetCamera, which shows or hides the parts of this bus. A null vehicle clears it
    // and goes no further.
    truck = vehicle;
    if (!vehicle) return;
    if (Drivetrain* drivetrain = DrivetrainOf(*vehicle)) drivetrain->SetEngineStarted(true);
    configurations = vehicle->cameras;
    // The view the player last chose, kept in the profile, comes back.
    const GameController* game = GameController::GetInstance();
    const int stored = game && game->currentProfile ? game->currentProfile->cameraView : 0;
    const int count = static_cast<int>(configurations.size());
    // A stored index beyond this bus's list is ignored. With 3 cameras and a stored 4, the current
    // index is kept if it fits, and otherwise 0 is used.
    if (stored >= 0 && stored < count) currentCamera = stored;
    if (currentCamera < 0 || currentCamera >= count) currentCamera = 0;
    SetCamera();
    ResetCamera();
}

void VehicleCameraController::HandleOnVehicleEnterBusStop(Vehicle*) {
    Vehicle* bus = CurrentVehicle();
    // A bus that drifts out of the bay and back in announces the stop again:
    // the view to come back to is the one from before the first time.
    if (!bus || !bus->busStopCamera || AtBusStop()) return;
    // Saved before the index is overwritten, so HandleOnBusStopCamChange can return to this view.
    lastCamera = currentCamera;
    currentCamera = 0;
    configurations = Only(bus->busStopCamera);
    SetCamera();
}

void VehicleCameraController::HandleOnBusStopCamChange() {
    Vehicle* bus = CurrentVehicle();
    // Outside the stop view the event is ignored, since lastCamera could then be left over from an
    // earlier stop.
    if (!bus || !AtBusStop()) return;
    currentCamera = lastCamera;
    configurations = bus->cameras;
    SetCamera();
}

// The game's current vehicle takes precedence; the bus last selected here is used when the game
// has none.
Vehicle* VehicleCameraController::CurrentVehicle() const {
    if (const GameController* game = GameController::GetInstance(); game && game->currentVehicle)
        return game->currentVehicle.Get();
    return truck.Get();
}

// --- following -----------------------------------------------------------------

VehicleCameraController::Pose VehicleCameraController::Drawn(const Transform& object) const {
    Pose pose{object.Position(), object.Rotation()};
    const Vehicle* bus = truck.Get();
    BusView* view = bus ? bus->GetComponent<BusView>() : nullptr;
    if (!view || !object.IsChildOf(bus->transform())) return pose;
    // The view must be brought up to date before its eye or root is read, or the camera would use
    // an older pose than the bus is shown in.
    view->UpdatePose();
    // The drawn cab knows where its driver's eyes are.
    const Transform* eye = view->CabEye();
    if (eye && object.gameObject()->name == CameraConfiguration::kInsideName)
        return {eye->Position(), eye->Rotation()};
    // Takes the object's place relative to the bus and applies it to the drawn root. Without
    // rotation or scale, an anchor 2 m ahead of a bus at 100, drawn at 100.3, ends up at 102.3.
    const glm::mat4 drawn = view->ViewRoot()->LocalToWorldMatrix() *
                            bus->transform().WorldToLocalMatrix() * object.LocalToWorldMatrix();
    pose.position = glm::vec3(drawn[3]);
    // Scale is divided out of each axis, because a quaternion can only be taken from a pure
    // rotation matrix.
    const glm::mat3 axes(glm::normalize(glm::vec3(drawn[0])), glm::normalize(glm::vec3(drawn[1])),
                         glm::normalize(glm::vec3(drawn[2])));
    pose.rotation = glm::normalize(glm::quat_cast(axes));
    return pose;
}

void VehicleCameraController::Place(const glm::vec3& position, const glm::quat& rotation) {
    transform().SetPositionAndRotation(position, rotation);
}

void VehicleCameraController::FollowFixed() {
    const CameraConfiguration& camera = *config;
    const Pose at = Drawn(camera.transform());
    // An explicit look-at object wins over the general target.
    const Transform* look = targetFixedPosition ? targetFixedPosition.Get() : target.Get();
    const glm::vec3 toward = look ? Drawn(*look).position - at.position : glm::vec3(0.0f);
    // An anchor that looks at itself keeps its own rotation.
    if (glm::length(toward) < 1e-3f) {
        Place(at.position, at.rotation);
        return;
    }
    Place(at.position, Rotations::LookRotation(glm::normalize(toward)));
}

void VehicleCameraController::FollowSmooth(float dt) {
    const Pose at = Drawn(*target);
    CameraSmoothFollowSettings& s = smoothFollowSettings;
    const glm::vec3 moved = Flat(at.position - m_smoothLastPos);
    m_smoothLastPos = at.position;
    if (glm::length(moved) > 1.0f) {
        m_smoothVelocity =
            glm::mix(m_smoothVelocity, moved, std::clamp(s.velocityDamping * dt, 0.0f, 1.0f));
        // With x first and z second, the heading is 0 degrees along +z and 90 along +x, which
        // matches the yaw used below.
        m_smoothTargetAngle = glm::degrees(std::atan2(m_smoothVelocity.x, m_smoothVelocity.z));
    }
    // When velocity is not followed, the heading is simply that of the anchor.
    if (!s.followVelocity) m_smoothTargetAngle = YawOf(at.rotation);
    const float yaw = CameraMath::LerpAngle(transform().EulerAngles().y, m_smoothTargetAngle,
                                            Blend(s.rotationDamping * dt));
    const float y = CameraMath::Lerp(transform().Position().y, at.position.y + s.height,
                                     Blend(s.heightDamping * dt));
    // Rewritten on each call from the garage flag, so this takes precedence over the distance
    // loaded by ApplyMode.
    s.distance = isInGarage ? kGarageChaseDistance : kDrivingChaseDistance;
    glm::vec3 wanted =
        at.position -
        (Rotations::Euler(0.0f, yaw, 0.0f) * glm::vec3(0.0f, 0.0f, 1.0f)) * s.distance;
    // Height is damped separately from yaw, so it replaces the one computed along the view
    // direction.
    wanted.y = y;
    const glm::vec3 lookAt = at.position + glm::vec3(0.0f, s.height * s.viewHeightRatio, 0.0f);
    const glm::vec3 position = Unobstructed(lookAt, wanted, dt);
    // Aims from the position actually reached, so the bus stays centred when an obstacle has moved
    // the camera.
    Place(position, Rotations::LookRotation(glm::normalize(lookAt - position)));
}

// The position sticks to the anchor without smoothing; only the rotation is blended.
void VehicleCameraController::LookAround(float dt) {
    const CameraOrbitSettings& o = orbitSettings;
    m_orbitX = CameraMath::LimitYaw(m_orbitX, o.minHorizontalAngle, o.maxHorizontalAngle,
                                    config->noYrotLimit);
    // Comes after the yaw limit, which its share is based on, and before Drawn, because it turns
    // the target itself.
    TurnHandle();
    m_orbitY = std::clamp(m_orbitY, o.minVerticalAngle, o.maxVerticalAngle);
    const Pose at = Drawn(*target);
    const glm::vec3 euler = Rotations::ToEuler(at.rotation);
    // Yaw adds to the anchor's, so 90 with a drag of 30 gives 120. Pitch is taken from the orbit
    // alone, while the anchor's roll is kept.
    const glm::quat wanted = Rotations::Euler(m_orbitY, euler.y + m_orbitX, euler.z);
    // At 60 frames a second this is about 0.83; at 0.02 s it reaches 1, and the clamp keeps longer
    // frames from overshooting.
    const float t = std::clamp(Blend(dt * kLookAroundRate), 0.0f, 1.0f);
    Place(at.position, Rotations::Slerp(transform().Rotation(), wanted, t));
}

// Turns the handle and the camera target by opposite angles. With a share of 0.5, a maximum of 80
// and the y axis, the handle gets +40 degrees and the target -40. A negative share returns both to
// no rotation.
void VehicleCameraController::TurnHandle() {
    GameObject* handle = orbitSettings.cameraHandle.Get();
    if (!handle || !target) return;
    const CameraOrbitSettings& o = orbitSettings;
    const float share = CameraMath::HandleShare(m_orbitX, o.cameraStartOffsetAngle,
                                                o.maxHorizontalAngle, o.cameraHandleMaxAngle);
    if (share < 0.0f) {
        handle->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        target->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    const glm::vec3 turn = o.cameraHandleRotAxis * (share * o.cameraHandleMaxAngle);
    handle->transform().SetLocalRotation(Rotations::Euler(turn));
    target->SetLocalRotation(Rotations::Euler(-turn));
}

void VehicleCameraController::FollowOrbit(float dt, bool busStop) {
    Vehicle* bus = truck.Get();
    // The elapsed time divides the movement below, so a frame of zero length must stop here.
    if (!bus || !target || dt <= 0.0f) return;
    const Transform& busAnchor = bus->parentObj ? bus->parentObj->transform() : bus->transform();
    const Pose busPose = Drawn(bus->transform());
    const glm::vec3 velocity = (busPose.position - m_smoothLastPos) / dt;
    m_smoothLastPos = busPose.position;
    // Signed speed along the bus: positive driving forward, negative in reverse, and near zero for
    // sideways movement.
    direction = glm::dot(busPose.rotation * glm::vec3(0.0f, 0.0f, 1.0f), Flat(velocity));
    CameraOrbitSettings& o = orbitSettings;
    if (!busStop) {
        TrackDirection(dt);
        ZoomWithTouches(dt);
    } else {
        // The stop view ignores the driving direction, so no half turn from reversing may linger.
        m_smoothTargetAngle = 0.0f;
    }
    m_orbitX = CameraMath::LimitYaw(m_orbitX, o.minHorizontalAngle, o.maxHorizontalAngle,
                                    config->noYrotLimit);
    if (!busStop) m_orbitY = std::clamp(m_orbitY, o.minVerticalAngle, o.maxVerticalAngle);
    o.distance = std::clamp(o.distance, o.minDistance, o.maxDistance);
    // Runs after the clamp, so the distance it saves on entering the garage is within the limits.
    if (!busStop) KeepGarageDistance();
    const Pose at = Drawn(*target);
    const float anchorYaw = YawOf(Drawn(busAnchor).rotation);
    const float aim = busStop ? anchorYaw + m_orbitX - kBusStopYawDegrees
                              : anchorYaw + m_smoothTargetAngle + m_orbitX;
    const CameraSmoothFollowSettings& s = smoothFollowSettings;
    const float yaw =
        CameraMath::LerpAngle(transform().EulerAngles().y, aim, Blend(s.rotationDamping * dt));
    // In this mode m_orbitY raises the camera instead of tilting it, and the stop view leaves it
    // out.
    const float height = at.position.y + o.height + (busStop ? 0.0f : m_orbitY);
    const float y = CameraMath::Lerp(transform().Position().y, height, Blend(s.heightDamping * dt));
    glm::vec3 wanted =
        at.position -
        (Rotations::Euler(0.0f, yaw, 0.0f) * glm::vec3(0.0f, 0.0f, 1.0f)) * o.distance;
    wanted.y = y;
    const glm::vec3 sight = at.position + glm::vec3(0.0f, sightHeightMetres, 0.0f);
    const glm::vec3 position = Unobstructed(sight, wanted, dt);
    const glm::vec3 look = at.position - position;
    // With the camera practically on its target there is no direction to look in, so the present
    // rotation is kept.
    Place(position, glm::length(look) > 1e-3f ? Rotations::LookRotation(glm::normalize(look))
                                              : transform().Rotation());
}

// Moves the chase to the other end of the bus after a lasting change of direction. Backing at 3
// m/s for one second sets the heading to 180 degrees and drops the player's own turn; slower than
// 1 m/s, the timer restarts and the heading stays.
void VehicleCameraController::TrackDirection(float dt) {
    if (!smoothFollowSettings.followVelocity) {
        m_smoothTargetAngle = 0.0f;
        return;
    }
    const bool forward = direction > kDrivingDirectionSpeed;
    const bool back = direction < -kDrivingDirectionSpeed;
    if (!forward && !back) {
        startFollowTimer = 0.0f;
        return;
    }
    startFollowTimer += dt;
    if (startFollowTimer < kSwingAfterSeconds || startFollowTimer > kSwingUntilSeconds) return;
    // The goingForward and goingBack flags let each change of direction swing the camera once, so
    // the player can turn it freely afterwards.
    if (forward && !goingForward) {
        m_smoothTargetAngle = 0.0f;
        m_orbitX = 0.0f;
        goingForward = true;
        goingBack = false;
    } else if (back && !goingBack) {
        m_orbitX = 0.0f;
        goingBack = true;
        goingForward = false;
        m_smoothTargetAngle = (m_smoothTargetAngle < 0.0f ? -1.0f : 1.0f) * 180.0f;
    }
}

void VehicleCameraController::ZoomWithTouches(float dt) {
    if (!canPinch || Input::TouchCount() != 2) return;
    const Touch& a = Input::GetTouch(0);
    const Touch& b = Input::GetTouch(1);
    const float now = glm::distance(a.position, b.position);
    // Subtracting each finger's last movement gives the previous gap. Fingers closing from 100 to
    // 80 pixels pass on 20. The result is limited by the clamp in FollowOrbit.
    const float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    orbitSettings.distance += CameraMath::PinchZoom(before - now, Input::Dpi(), distancePerInch,
                                                    orbitSettings.distanceSpeed, dt);
}

// Acts only when the garage flag changes. A distance of 12 is saved on entry and put back on
// leaving; without switched, the garage distance would overwrite the saved one on the next frame.
void VehicleCameraController::KeepGarageDistance() {
    if (isInGarage && !switched) {
        lastOrbitDistance = orbitSettings.distance;
        orbitSettings.distance = kGarageOrbitDistance;
        switched = true;
    } else if (!isInGarage && switched) {
        orbitSettings.distance = lastOrbitDistance;
        switched = false;
    }
}

glm::vec3 VehicleCameraController::Unobstructed(const glm::vec3& lookAt, const glm::vec3& wanted,
                                                float dt) {
    const glm::vec3 position = obstruction.Resolve(lookAt, wanted, dt);
    // Read straight after Resolve, so the flag always describes the position being returned.
    cameraBlocked = obstruction.Blocked();
    return position;
}

// --- input ---------------------------------------------------------------------

void VehicleCameraController::HandleTouchMoved(const glm::vec2& delta) {
    if (touchBlocked) return;
    const bool reversed = config && config->reverseControll;
    const float dt = Time::DeltaTime();
    // The last turn is kept as well as applied, because SmoothEndOrbit starts its coasting from
    // it.
    temp_m_orbitX =
        CameraMath::DragTurn(delta.x, rotateSpeed, invertPitch, dt, Input::Dpi(), reversed);
    temp_m_orbitY =
        CameraMath::DragTurn(delta.y, rotateSpeed, invertPitch, dt, Input::Dpi(), reversed);
    m_orbitX += temp_m_orbitX;
}

void VehicleCameraController::HandleTouchEnded() {
    if (touchBlocked) return;
    StartRoutine(kCoastRoutine, SmoothEndOrbit(kCoastSteps, kCoastShare));
}

Routine VehicleCameraController::SmoothEndOrbit(int steps, float share) {
    temp_m_orbitX *= share;
    temp_m_orbitY *= share;
    // Copied because a new drag may change temp_m_orbitX while this routine is waiting.
    const float step = temp_m_orbitX;
    for (int i = 0; i < steps; ++i) {
        // The turn fades in a straight line: a step of 2 degrees over 4 steps adds 2, 1.5, 1 and
        // 0.5, so 5 in all.
        m_orbitX += step - (static_cast<float>(i) / static_cast<float>(steps)) * step;
        co_await NextFixedStep();
    }
}

void VehicleCameraController::HandleScaled(float delta) {
    if (!config || config->mode != Mode::Orbit) return;
    // Falls back to a reference density when the screen reports none, which also avoids dividing
    // by zero.
    const float dpi = Input::Dpi() > 0.0f ? Input::Dpi() : CameraMath::kReferenceDpi;
    orbitSettings.distance -= delta / dpi * distancePerInch;
}

void VehicleCameraController::HandleWheel(float notches) {
    if (!config || notches == 0.0f) return;
    if (config->mode == Mode::Orbit) {
        HandleScaled(notches * kWheelPinchPixels);
        return;
    }
    // The power makes notches compound and opposite ones cancel out. If a notch took off 0.1, two
    // would give a factor of 0.81 and one back about 1.11.
    Zoom(std::pow(1.0f - kWheelZoomPerNotch, notches));
}

// Scales the distance, so a zoom step feels alike near and far. Only the two orbit chase modes
// respond.
void VehicleCameraController::Zoom(float factor) {
    if (!config) return;
    if (config->mode != Mode::SmoothFollowOrbit && config->mode != Mode::BusStopCam) return;
    CameraOrbitSettings& o = orbitSettings;
    o.distance = std::clamp(o.distance * factor, o.minDistance, o.maxDistance);
}

void VehicleCameraController::ReadPad(float dt) {
    // An automatic turn sets touchBlocked, which holds off the pad as well as drags.
    if (!config || dt <= 0.0f || touchBlocked) return;
    const float turn = PadAxis(kPadYawAxis);
    const float tilt = PadAxis(kPadZoomAxis);
    // Scaling by frame time makes the turn depend on how long the stick is held, not on the frame
    // rate.
    m_orbitX += turn * kPadTurnDegreesPerSecond * dt;
    if (config->mode == Mode::Orbit)
        m_orbitY -= tilt * kPadTiltDegreesPerSecond * dt;
    else if (tilt != 0.0f)
        Zoom(1.0f - tilt * kPadZoomPerSecond * dt);
}

void VehicleCameraController::DirChange(GearShift::GearStates state) {
    // The first direction event is swallowed, so it never turns the camera.
    if (firstTime) {
        firstTime = false;
        return;
    }
    const CameraConfiguration* camera = config.Get();
    const GameController* game = GameController::GetInstance();
    // The setting is stored per profile: the loaded profile's number is used, then the number the
    // game holds, then 0.
    const int profile = game && game->currentProfile ? game->currentProfile->profileNumber
                        : game                       ? game->currentProfileNumber
                                                     : 0;
    const bool turns = camera && camera->mode == Mode::Orbit && !camera->reverseControll &&
                       OrvPlayerPrefs::GetInt(kReverseCameraKey + std::to_string(profile)) == 1;
    if (turns) {
        const CameraMath::DirectionTurn turn = CameraMath::TurnForDirection(
            state == GearShift::GearStates::REVERS, m_orbitX, DirChangeCameraRotTolerance);
        m_orbitX = turn.snapped;
        // Asks for a stop only if a turn is running. Set without one, the flag would make the new
        // routine end itself at its first step.
        BreakSmothMove = SmothMoveIsWorking;
        StartRoutine(SmothMoveCamera(turn.by, kTurnSeconds, kTurnSteps));
    }
    firstTime = false;
}

Routine VehicleCameraController::SmothMoveCamera(float by, float seconds, int steps) {
    // Waits for the earlier turn to end, so two routines never share the flags or add to the angle
    // together.
    while (SmothMoveIsWorking)
        co_await NextFrame();
    touchBlocked = SmothMoveIsWorking = true;
    const float start = m_orbitX;
    for (int i = 0; i < steps; ++i) {
        m_orbitX += by / static_cast<float>(steps);
        if (BreakSmothMove) {
            // Cleared together: a waiting turn is let in by SmothMoveIsWorking and must not find
            // the stop request still set.
            touchBlocked = SmothMoveIsWorking = BreakSmothMove = false;
            co_return;
        }
        co_await WaitForSeconds(seconds / static_cast<float>(steps));
    }
    // Sets the final angle from the start value, so rounding in the added steps leaves no drift;
    // 180 degrees in 10 steps, for instance, is ten additions of 18.
    m_orbitX = CameraMath::TurnEnd(start, by);
    touchBlocked = SmothMoveIsWorking = false;
}
