#pragma once
#include <string>

#include "roads/CityFile.h"
#include "roads/TrafficCityData.h"

class Scene;

/// Builds a city's traffic as scene objects:
///
///     AiControlManager       the decision scheduler
///     AIPool                 OrvAIPoolManager + AITrafficContainer, with the
///       AICar_1…             pooled cars (inactive), models interleaved
///     SpawnZones/<name>…     OrvAiSpawnZone with its spawn points
///     Pedestrians/<name>…    OrvPedestrianWaypoints, waypoints Waypoint0…
///       Pedestrian0…         and OrvPedestrian walkers
///     AIManager/<name>…      OrvAIWaypoints, waypoints Waypoint0…, and the
///       <mover>…             waypoint movers (OrvAIController, AICar, a
///                            kinematic box on layer "NPC")
///
/// A pool entry whose template cannot be built is skipped with a logged
/// error. Awake and OnEnable are held back until the whole set exists, so
/// the pool sees all its cars.
class TrafficSceneBuilder {
public:
    /// What was built.
    struct Report {
        int cars = 0;
        int zones = 0;
        int pedestrians = 0;
        int movers = 0;
    };

    static Report CreateTraffic(Scene& scene, const TrafficCityData& data);
    /// Reads the traffic sections of `city` and builds them; false with
    /// `error` set (nothing built) when a section is malformed.
    static bool CreateTrafficForCity(Scene& scene, const CityFile::City& city,
                                     const std::string& fileName, std::string& error,
                                     Report* report = nullptr);
};
