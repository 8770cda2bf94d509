#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "roads/CityFile.h"

/// The traffic of a city as its authoring file holds it, in four sections
/// beside the roads:
///
///     "aiPool": [ { "template": "vehicles/traffic/compact", "count": 6 }, … ],
///     "spawnZones": [ { "name": "Centre", "position": [0, 0, 0], "yaw": 0,
///                       "size": [300, 300], "maxCarCount": 10,
///                       "despawnDistance": 100, "minSpawnDistance": 15,
///                       "timeStep": 0.1, "yPosition": 0,
///                       "minCameraToSpawnPointAngle": 80,
///                       "collisionCheckLayers": ["NPC", "Player"],
///                       "occlusionCheckLayers": ["Building"],
///                       "spawnPoints": [ { "position": […], "forward": […],
///                                          "sleepTime": 5 } ] } ],
///     "pedestrians": [ { "name": "Square", "waypoints": [[x, y, z], …],
///                        "walkers": [ { "position": […], "speed": 0.04,
///                                       "targetDistance": 1 } ] } ],
///     "waypointMovers": [ { "name": "Loop", "waypoints": [ { "position": […],
///                                                      "radius": 0.5 } ],
///                           "movers": [ { "name": "Van", "position": […], "yaw": 0,
///                                         "size": [1.8, 1.6, 4.5], … } ] } ]
///
/// Pool entries are interleaved when the pool is built (one car of each
/// entry in turn), so the pool hands out a mix of models. Fields not
/// written keep the components' defaults (OrvAiSpawnZone, OrvPedestrian,
/// OrvAIController). Reading checks every field: an unknown or missing
/// field, a wrong type, an unknown layer is an error naming the file, the
/// section and the entry, and nothing is read.
struct TrafficCityData {
    struct PoolEntry {
        /// Content path of a car template.
        std::string templatePath;
        int count = 1;
    };
    struct SpawnPoint {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        float sleepTime = 5.0f;
    };
    struct Zone {
        std::string name;
        glm::vec3 position{0.0f};
        /// Degrees about the vertical axis.
        float yaw = 0.0f;
        glm::vec2 size{100.0f, 100.0f};
        int maxCarCount = 10;
        float despawnDistance = 100.0f;
        float minSpawnDistance = 15.0f;
        float timeStep = 0.1f;
        float yPosition = 0.14f;
        float minCameraToSpawnPointAngle = 80.0f;
        /// Layer names (checked at reading).
        std::vector<std::string> collisionCheckLayers;
        std::vector<std::string> occlusionCheckLayers;
        std::vector<SpawnPoint> spawnPoints;
    };
    struct Walker {
        glm::vec3 position{0.0f};
        float speed = 1.0f;
        float targetDistance = 1.0f;
    };
    struct PedestrianGroup {
        std::string name;
        std::vector<glm::vec3> waypoints;
        std::vector<Walker> walkers;
    };
    struct MoverWaypoint {
        glm::vec3 position{0.0f};
        float radius = 0.5f;
    };
    struct Mover {
        std::string name;
        glm::vec3 position{0.0f};
        float yaw = 0.0f;
        /// Box collider of the mover's body, metres (centred 1 m up).
        glm::vec3 size{1.8f, 1.6f, 4.5f};
        int wayPointNumber = 0;
        float wayPointDistance = 5.0f;
        float collisionDistance = 5.0f;
        float maxSpeed = 1.0f;
        float maxTurnSpeed = 1.0f;
        float maxAcceleration = 1.0f;
        float maxBreak = 1.0f;
    };
    struct MoverGroup {
        std::string name;
        std::vector<MoverWaypoint> waypoints;
        std::vector<Mover> movers;
    };

    std::vector<PoolEntry> aiPool;
    std::vector<Zone> spawnZones;
    std::vector<PedestrianGroup> pedestrians;
    std::vector<MoverGroup> waypointMovers;

    /// Reads the traffic sections of `city` (missing sections are empty).
    /// On failure `error` says what is wrong, naming `fileName`, and `data`
    /// is left unchanged.
    static bool Read(const CityFile::City& city, const std::string& fileName, TrafficCityData& data,
                     std::string& error);
    /// Writes the pool and the spawn zones into `city`'s other sections
    /// (replacing those two); what `gen-grid`-style generators need.
    static void Write(const TrafficCityData& data, CityFile::City& city);
};
