#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorController.h"

class GameObject;
class Transform;
struct BusModel;

/// Builds the player's buses from their models (content/buses/): each bus
/// becomes a prefab at "TrucksPrefabs/" + its name, which the vehicle records
/// and the garage instantiate.
///
/// The tree of a bus (root named after the model, tag "Player", layer
/// "Player"):
///
///     <name>          Rigidbody, CarDynamics, Drivetrain, FuelTank,
///                     SoundController, RaycastVehicle, MobileCarController,
///                     Vehicle
///       Colliders/    body boxes (tag and layer "Player")
///       Wheels/       one object per wheel, "<axle>Left" / "<axle>Right"
///       Doors/        a BusDoorPoint with a door Animator per door
///       Platform      the wheelchair platform's Animator (buses with one)
///       Seats/        a BusSeatPoint per seat and wheelchair place
///       PathPoints/   a BusPathPoints per walkable point, linked
///       Sensors/      "TruckCheckpointFront", "TruckCheckpointBack" (stop-zone
///                     triggers, layer "Player"), "RedLightSensor" (a trigger
///                     on layer "Trigger", the only part that meets stop lines)
///       Cameras/      one anchor per driving camera, "GarageCamera",
///                     "BusStopCamera", "CameraFront"
///       Lights/       Head, Rear, Brake, Reverse, IndicatorsLeft,
///                     IndicatorsRight (each holding its lamps)
///       Cab/          SteeringWheel (SteeringWheelKZ), DriverSeat with
///                     DriverArms and DriverModel (driver Animators)
///       Windshield, Wipers (Animator), Mirror (MirrorScript), MapIcon,
///       ShadowProjector, Arrow
///
/// Animation controllers come from content/buses/animators.json ("door",
/// "platform", "wipers", "driver"). Built with its awakening held back, so
/// the bus's components see the whole tree when they wake.
class BusPrefab {
public:
    static constexpr const char* kPrefabFolder = "TrucksPrefabs/";
    /// Lists the bus models: { "buses": ["buses/bus1", …] }.
    static constexpr const char* kIndexPath = "buses/buses";
    static constexpr const char* kAnimatorsPath = "buses/animators";

    /// Registers the prefab of every listed bus; a model that does not load
    /// is logged and skipped. Returns how many were registered.
    static int RegisterAll();
    /// Builds `model` under `parent` (or as a root of the active scene).
    static GameObject* Build(const BusModel& model, Transform* parent = nullptr);
    /// The named animation controller of the bus content; nothing (logged)
    /// when it is missing or malformed.
    static std::optional<AnimatorController> LoadAnimator(std::string_view name);
};
