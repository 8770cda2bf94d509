#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/ObjectPtr.h"
#include "vehicle/CameraConfiguration.h"
#include "vehicle/CameraObstruction.h"
#include "vehicle/CameraOrbitSettings.h"
#include "vehicle/CameraSmoothFollowSettings.h"
#include "vehicle/GearShift.h"

class Camera;
class Transform;
class Vehicle;

/// The main camera's driving views: it shows the selected bus through the
/// bus's cameras (`Vehicle::cameras`), the garage camera while a bus is
/// chosen and the stop camera while a stop is served.
///
/// How it works. Applying a camera (`SetCamera`) sets the field of view, the
/// near plane and the mode's settings, shows the driver's arms, the in-cab
/// map and the mirror in the in-cab view ("WheelPosition") and the whole
/// driver in the others, and announces the view (`OnVehicleCameraChange`).
/// The camera key of the desktop bindings (C, or a pad's right-stick press:
/// `DesktopControls::OnNextCameraAction`) steps to the bus's next camera
/// (not at a stop); every frame a pad's right stick turns and zooms the
/// view; after everything else has moved (LateUpdate) the camera
/// follows the bus as drawn by its mode:
/// - `Fixed`: at its anchor, looking at its target;
/// - `SmoothFollow`: behind the bus, swinging round after its heading;
/// - `Orbit`: in the cab, turning in place as the player looks round;
/// - `SmoothFollowOrbit`: a chase the player turns and zooms;
/// - `BusStopCam`: orbiting the stop camera's target, from ahead of the doors.
/// The chases never go into buildings or cars: a sphere cast along the line
/// of sight pulls them in (`obstruction`).
///
/// Drags (`CameraMove`), the look-around area (`PinchRectangle`), the wheel
/// and the pad turn the view (`m_orbitX`, the yaw offset) and zoom it; a
/// release lets the turn coast out. Shifting into reverse in the cab turns
/// the view round (and back when shifting forward) when the profile's
/// "RevCam_" + number setting is 1.
///
/// Handles the camera key, `OnVehicleSelectStart`, `OnVehicleSelected`,
/// `OnVehicleEnterBusStop`, `OnBusStopCamChange`, `OnDirectionChangeAction`
/// and `CameraMove`'s events, subscribed while enabled.
class VehicleCameraController : public Component {
public:
    /// Every bus model lists its chase camera first and its cab second (the
    /// second camera gets the wider field of view, the bus shows its mirror
    /// in it).
    static constexpr int kChaseCamera = 0;
    static constexpr int kInsideCamera = 1;
    /// The profile setting that turns the cab's view round in reverse.
    static constexpr const char* kReverseCameraKey = "RevCam_";
    /// A pad's right stick turns and zooms the view.
    static constexpr const char* kPadYawAxis = "PadRightX";
    static constexpr const char* kPadZoomAxis = "PadRightY";
    /// A full right stick turns the view this fast, degrees per second, and
    /// zooms by this share of the distance per second.
    static constexpr float kPadTurnDegreesPerSecond = 120.0f;
    static constexpr float kPadZoomPerSecond = 1.2f;
    /// One notch of the mouse wheel brings the chase this share nearer.
    static constexpr float kWheelZoomPerNotch = 0.12f;
    /// A pinch of one notch of the wheel in the look-around view, pixels.
    static constexpr float kWheelPinchPixels = 24.0f;
    /// The chase's distance in the garage and out of it, metres.
    static constexpr float kGarageChaseDistance = 10.0f;
    static constexpr float kDrivingChaseDistance = 20.0f;
    /// The orbit chase's distance while in the garage, metres.
    static constexpr float kGarageOrbitDistance = 10.0f;
    /// Frames of the release's coasting turn, and its share of the last drag.
    static constexpr int kCoastSteps = 30;
    static constexpr float kCoastShare = 0.5f;
    /// The reverse turn: its length, seconds, and its steps.
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr int kTurnSteps = 40;
    /// The bus-stop camera looks at the doors from this far round, degrees.
    static constexpr float kBusStopYawDegrees = 160.0f;

    // --- fields ---------------------------------------------------------------
    /// The bus last shown in the garage.
    ObjectPtr<Vehicle> prevVehicle;
    /// The bus is still in the garage area (the garage's exit clears it).
    bool isInGarage = true;
    /// The current follow target and the `Fixed` look-at point.
    ObjectPtr<Transform> target;
    ObjectPtr<Transform> targetFixedPosition;
    /// Where the camera was at the end of the last frame.
    glm::vec3 lastCameraPosition{0.0f};
    CameraOrbitSettings orbitSettings;
    CameraSmoothFollowSettings smoothFollowSettings;
    /// The cameras in use: the bus's, or the garage's or the stop's alone.
    std::vector<ObjectPtr<CameraConfiguration>> configurations;
    /// Index into `configurations`; the driving index kept over a stop.
    int currentCamera = -1;
    int lastCamera = 0;
    /// The selected bus.
    ObjectPtr<Vehicle> truck;
    /// The camera's own transform.
    Transform* m_transform = nullptr;
    /// What the orbit chase's obstacle check meets ("Building").
    LayerMask layerMask = LayerMask::Nothing();
    /// The chase was pulled in by something in its line of sight.
    bool cameraBlocked = false;
    /// The active camera.
    ObjectPtr<CameraConfiguration> config;
    /// A two-finger pinch may zoom (set by `PinchRectangle`).
    bool canPinch = false;
    /// The active camera is the in-cab view.
    bool isInside = false;
    /// The chase's state.
    glm::vec3 m_smoothLastPos{0.0f};
    glm::vec3 m_smoothVelocity{0.0f};
    float m_smoothTargetAngle = 0.0f;
    /// Which way the bus drives (the orbit chase's automatic swing).
    float startFollowTimer = 0.0f;
    bool goingForward = false;
    bool goingBack = false;
    float direction = 0.0f;
    /// The orbit chase's distance kept while in the garage.
    float lastOrbitDistance = 0.0f;
    bool switched = false;
    /// Yaw offset (degrees), pitch (degrees; the orbit chase's extra height,
    /// metres) and orbit distance (metres).
    float m_orbitX = 0.0f;
    float m_orbitY = 0.0f;
    float m_orbitDistance = 0.0f;
    /// Drag gain and sign.
    float rotateSpeed = 100.0f;
    float invertPitch = 1.0f;
    /// Degrees within which the view counts as straight ahead (or back).
    float DirChangeCameraRotTolerance = 10.0f;
    /// The gear lever's first change after creation is not the player's.
    bool firstTime = true;
    /// The automatic turn is running, is asked to stop, holds the drags.
    bool SmothMoveIsWorking = false;
    bool BreakSmothMove = false;
    bool touchBlocked = false;
    /// The last drag's step, coasting on after the release.
    float temp_m_orbitX = 0.0f;
    float temp_m_orbitY = 0.0f;
    /// Zoom per inch of pinch.
    float distancePerInch = 6.0f;
    /// Not consulted.
    float minDistanceCollision = 6.0f;
    float orbitCameraTruckFollowSpeed = 0.2f;
    /// What the chases keep out of, and how high above the bus's foot their
    /// line of sight starts, metres.
    CameraObstruction obstruction = CameraObstruction::ForBuildingsAndCars();
    float sightHeightMetres = 2.0f;

    // --- operations ---------------------------------------------------------
    /// The bus's next camera (back to the first after the last); the profile
    /// keeps the index.
    void ChangeCamera();
    /// What the camera key and the HUD's camera button do: the next camera,
    /// except while the stop camera is on. Returns whether it changed.
    bool ChangeCameraByPlayer();
    /// Applies `configurations[currentCamera]`.
    void SetCamera();
    int GetCurrentCameraIndex() const { return currentCamera; }
    /// Re-applies the current camera at the end of the frame.
    void WaitAndRefresh();
    /// Takes the own transform and starts the chase from the target.
    void ResetCamera();
    /// Shows the bus's camera `index` (from the driving list) at once.
    void ShowCamera(int index);
    /// The next frame puts the camera where its view settles, with no lag
    /// (after a jump of the bus, or for a picture).
    void Snap() { snapNext_ = true; }
    /// The active camera's mode, or none.
    const CameraConfiguration* Active() const { return config.Get(); }
    /// Puts `model` and everything below it that draws a mesh on `layer`.
    static void SetModelLayer(GameObject* model, const std::string& layer);

    // --- input ---------------------------------------------------------------
    /// A drag of the view (`CameraMove::OnTouchMoved`).
    void HandleTouchMoved(const glm::vec2& delta);
    /// The drag's release: the turn coasts out.
    void HandleTouchEnded();
    /// A pinch spreading by `delta` pixels (`CameraMove::OnScaled`).
    void HandleScaled(float delta);
    /// Mouse-wheel notches, positive away from the player: nearer.
    void HandleWheel(float notches);
    /// The gear lever's direction changed: the cab's view may turn round.
    void DirChange(GearShift::GearStates state);

    // --- event handlers -----------------------------------------------------
    void HandleOnVehicleSelectStart(Vehicle* vehicle);
    void HandleOnVehicleSelected(Vehicle* vehicle);
    void HandleOnVehicleEnterBusStop(Vehicle* vehicle);
    void HandleOnBusStopCamChange();

    // --- hooks -----------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    /// Where `object` is drawn this frame: on the bus as drawn when it is a
    /// part of the selected bus, else where it is.
    Pose Drawn(const Transform& object) const;
    Vehicle* CurrentVehicle() const;
    void ShowInsideParts(bool inside);
    void ApplyMode(CameraConfiguration& camera);
    void ApplyOrbitLimits(const CameraConfiguration& camera);
    void ReinitialiseOrbit();
    void Place(const glm::vec3& position, const glm::quat& rotation);
    void FollowFixed();
    void FollowSmooth(float dt);
    void LookAround(float dt);
    void FollowOrbit(float dt, bool busStop);
    void TrackDirection(float dt);
    void ZoomWithTouches(float dt);
    void KeepGarageDistance();
    void TurnHandle();
    glm::vec3 Unobstructed(const glm::vec3& lookAt, const glm::vec3& wanted, float dt);
    void ReadPad(float dt);
    void Zoom(float factor);
    bool AtBusStop() const;
    Routine RefreshCamera();
    Routine SmoothEndOrbit(int steps, float share);
    Routine SmothMoveCamera(float by, float seconds, int steps);

    /// A rate's blend this frame: 1 − e^(−rate × dt), or 1 when snapping.
    float Blend(float rateTimesDt) const;

    EventConnections connections_;
    bool snapNext_ = false;
};
