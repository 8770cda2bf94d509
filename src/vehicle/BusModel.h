#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/vehicle/VehicleTuning.h"
#include "vehicle/CameraValues.h"

/// One bus model as authored in content/buses/<bus>.json: its physics (a
/// tuning under content/vehicles/ with this model's body, mass, wheels and
/// kneeling wheels laid over it), and the bus-side layout the prefab builder
/// turns into scene objects: doors (which one has the wheelchair platform),
/// seats, the walkable points between doors and seats, the two stop-zone
/// sensors, the red-light sensor, cameras, lamps and the cab.
///
/// Frame: the vehicle's (x right, y up, z forward, origin on the ground under
/// the middle of the body), metres; rotations as Euler angles in degrees.
/// The doors are on the right (+x), the kerb side.
struct BusModel {
    struct Door {
        std::string name;
        /// The door's opening, where passengers outside walk to.
        glm::vec3 position{0.0f};
        /// The wheelchair door, with the platform.
        bool wheelchair = false;
        /// The walkable point just inside the door.
        std::string pathPoint;
    };
    struct Seat {
        std::string name;
        glm::vec3 position{0.0f};
        /// Which way a seated passenger faces, degrees about y (0 = forward).
        float yawDegrees = 0.0f;
        /// A wheelchair place.
        bool wheelchair = false;
    };
    struct PathPoint {
        std::string name;
        glm::vec3 position{0.0f};
        /// Neighbouring points, seats reachable from here, doors it leads to.
        std::vector<std::string> links;
        std::vector<std::string> seats;
        std::vector<std::string> doors;
    };
    /// A named place with an orientation: cameras, lamps, cab parts.
    struct Anchor {
        std::string name;
        glm::vec3 position{0.0f};
        glm::vec3 eulerDegrees{0.0f};
    };
    struct Box {
        glm::vec3 center{0.0f};
        glm::vec3 size{1.0f};
    };
    /// A camera of the bus: its anchor and how the camera moves there.
    /// `target`, `targetLookAt` and `cameraHandle` name parts of the bus by
    /// their path below its root ("Doors/FrontDoor"; empty: none).
    struct Camera {
        Anchor anchor;
        CameraValues values;
        std::string target;
        std::string targetLookAt;
        std::string cameraHandle;
    };
    /// Lamps by what they do.
    struct Lamps {
        std::vector<Anchor> head;
        std::vector<Anchor> rear;
        std::vector<Anchor> brake;
        std::vector<Anchor> reverse;
        std::vector<Anchor> indicatorsLeft;
        std::vector<Anchor> indicatorsRight;
    };

    /// Prefab name: the bus is built at "TrucksPrefabs/" + name.
    std::string name;
    /// The catalogue's model number (1…5): also the shape of the stop bays.
    int modelNumber = 0;
    /// The catalogue entry's content path ("catalogue/trucks/bus1").
    std::string catalogue;
    /// The physics, the base tuning with this model's values laid over it.
    VehicleTuning tuning;
    /// Top speed of the governor, km/h.
    float maxSpeedKmh = 60.0f;
    /// The bus kneels (its `kneelingWheels` lower at the doors).
    bool canBeLowered = false;
    /// Two body sections and a joint: `jointZ` is where they meet.
    bool articulated = false;
    float jointZ = 0.0f;
    std::vector<Door> doors;
    /// The wheelchair platform's animation object, at the wheelchair door.
    std::optional<Anchor> platform;
    std::vector<Seat> seats;
    std::vector<PathPoint> pathPoints;
    /// The stop-zone sensors near the front and the back of the bus.
    Box frontSensor;
    Box backSensor;
    /// The trigger that passes traffic-light stop lines.
    Box redLightSensor;
    /// Driving cameras in the order the camera button steps through them
    /// (the second is the in-cab view, "WheelPosition"); the garage and
    /// bus-stop cameras; the follow camera's anchor.
    std::vector<Camera> cameras;
    /// Points the cameras look at or orbit, under "Cameras/" by name.
    std::vector<Anchor> cameraTargets;
    Camera garageCamera;
    Camera busStopCamera;
    Anchor cameraFront;
    Lamps lamps;
    Anchor driverSeat;
    Anchor steeringWheel;
    Anchor mirror;
    Anchor windshield;
    Anchor wipers;

    /// The door used by wheelchair passengers, or -1.
    int WheelchairDoor() const;

    /// Reads and checks a model: every reference (door path points, links,
    /// seats, doors of path points) must name something of the model, names
    /// must be unique, every seat must be reachable from a path point, a
    /// model with a platform needs exactly one wheelchair door and one
    /// without none; a camera's mode must be one of the five, its near plane
    /// positive and its limits in order. Nothing is returned, and `error` names the field, when
    /// it is not a valid model.
    static std::optional<BusModel> FromJson(const nlohmann::json& json, std::string& error);
    /// Reads content/<path>.json ("buses/bus1"), its tuning included.
    static std::optional<BusModel> Load(std::string_view contentPath, std::string& error);
};
