#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/runtime/Layers.h"
#include "roads/VehicleAIControlHigh.h"

/// A model of traffic car, as authored in content/vehicles/traffic/<name>.json:
/// the physics tuning it is built from (content/vehicles/<tuning>.json:
/// size, mass, wheels, engine), its top speed, the body colours cars of
/// this model come in, its lamps and the driver's ray geometry.
///
///     { "name": "compact", "tuning": "vehicles/car_compact", "topSpeed": 12,
///       "colours": [[0.8, 0.1, 0.1], …],
///       "headLamps": [[-0.6, 0.7, 2.0], …], "tailLamps": [[-0.65, 0.8, -2.0], …],
///       "driver": { "raycastArcCenter": [0, 0.6, 1.2], "raycastArcRadius": 1,
///                   "minRaycastAngle": 20, "maxRaycastAngle": 60,
///                   "maxRaycastOffset": 30, "raycastCount": 5,
///                   "laneChangeRaycastPoints": [{ "position": […], "direction": […] }],
///                   "breakDistance": 2, "slowDownDistance": 5,
///                   "physicsActivationDistance": 10, "yPosition": 0,
///                   "checkpointMaxDistance": 1, "mMinTurnRadius": 3,
///                   "mMaxTurnRadius": 8,
///                   "collisionDetectionMask": ["NPC", "Player"] } }
///
/// Units: metres in the car's frame (x right, y up, z forward, origin on
/// the ground under the body), m/s, degrees; colours are linear RGB 0…1.
struct TrafficCarTemplate {
    /// The driver's values a template sets (the rest keep their defaults).
    struct Driver {
        glm::vec3 raycastArcCenter{0.0f, 0.6f, 1.2f};
        float raycastArcRadius = 1.0f;
        float minRaycastAngle = 20.0f;
        float maxRaycastAngle = 60.0f;
        float maxRaycastOffset = 30.0f;
        int raycastCount = 5;
        std::vector<VehicleAIControlHigh::RaycastPoint> laneChangeRaycastPoints;
        float breakDistance = 2.0f;
        float slowDownDistance = 5.0f;
        float physicsActivationDistance = 10.0f;
        float yPosition = 0.0f;
        float checkpointMaxDistance = 1.0f;
        /// Kinematic turning radius at full and at zero steering, metres.
        float mMinTurnRadius = 3.0f;
        float mMaxTurnRadius = 8.0f;
        /// Layer names resolved at load; "NPC" and "Player" unless authored.
        LayerMask collisionDetectionMask = LayerMask::Nothing();
        bool hasMask = false;
    };

    std::string name;
    /// Content path of the physics tuning ("vehicles/car_compact").
    std::string tuning;
    /// m/s.
    float topSpeed = 12.0f;
    std::vector<glm::vec3> colours;
    std::vector<glm::vec3> headLamps;
    std::vector<glm::vec3> tailLamps;
    Driver driver;

    /// Reads and checks a template; nothing (with `error` naming the field)
    /// for a missing, unknown or out-of-range field.
    static std::optional<TrafficCarTemplate> FromJson(const nlohmann::json& json,
                                                      const std::string& where, std::string& error);
    /// Reads content/<path>.json ("vehicles/traffic/compact").
    static std::optional<TrafficCarTemplate> Load(std::string_view contentPath, std::string& error);
};
