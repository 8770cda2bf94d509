#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorController.h"

class BusNPC;
class GameObject;
class Transform;

/// Builds the passenger characters and their pools from
/// content/passengers/pools.json:
///
///     { "normal": 14, "elderly": 3, "wheelchair": 2,
///       "radius": 0.25, "height": 1.75, "wheelchairHeight": 1.35 }
///
/// A character is an inactive scene object on the layer "Passenger" with a
/// `BusNPC`, an `Animator` (`CharacterController`) and a trigger capsule
/// (what other passengers' probes hit), feet at its origin, facing +z; the
/// renderer draws it from its transform and animation state. The prefab "Passengers/BusNPCManager"
/// builds the scene object "BusNPCManager" with the three pools as its children.
class PassengerPrefabs {
public:
    static constexpr const char* kManagerPrefab = "Passengers/BusNPCManager";
    static constexpr const char* kPoolsPath = "passengers/pools";

    enum class Kind { Normal, Elderly, Wheelchair };

    /// How many characters of each kind, and their shape in metres.
    struct Pools {
        int normal = 14;
        int elderly = 3;
        int wheelchair = 2;
        float radius = 0.25f;
        float height = 1.75f;
        float wheelchairHeight = 1.35f;
    };

    /// The seats of each kind a bus needs so that everyone the pools can put
    /// aboard it sits: ordinary seats for ordinary and (on a kneeling bus)
    /// elderly passengers, wheelchair places for wheelchair users (on a bus
    /// with a platform).
    struct SeatsNeeded {
        int seats = 0;
        int wheelchairPlaces = 0;
    };
    static SeatsNeeded SeatsFor(const Pools& pools, bool canBeLowered, bool hasPlatform);

    /// The characters' animation states: "Idle", "SittingIdle", "Walk",
    /// "Wheelchair" (loops), "Stairs" (then "Walk") and "StandToSit" (then
    /// "SittingIdle").
    static AnimatorController CharacterController();

    /// Reads content/<path>.json; nothing, with `error` naming the field,
    /// when a count is negative or a size not above 0.
    static std::optional<Pools> LoadPools(std::string_view contentPath, std::string& error);

    /// Registers `kManagerPrefab`; instantiating it reads the pools then (a
    /// file that does not load is logged and builds nothing).
    static void Register();
    /// The manager with its pools, under `parent` or as a root.
    static GameObject* BuildManager(const Pools& pools, Transform* parent = nullptr);
    /// One inactive character of `kind` under `parent`.
    static BusNPC* BuildPassenger(Kind kind, const Pools& pools, Transform& parent,
                                  std::string name);
};
