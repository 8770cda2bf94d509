#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

class CityView;
class GameObject;
class LinesManager;
class OrvRoadManager;
class Scene;
class Vehicle;

/// Puts a playable city together in a scene from its content, the one
/// assembly the windowed game, headless runs, tests and the autopilot
/// share: the road network with its baked lanes and light heads
/// (RoadSceneBuilder), flat ground for the wheels, the bus standing at the
/// garage's spawn point (or on the first lane), the stops and lines with
/// their baked legs and the passengers' pools (LineSceneBuilder,
/// PassengerPrefabs), the traffic (TrafficSceneBuilder: pooled AI cars,
/// spawn zones, pedestrians, waypoint movers), and, when asked, the views
/// that draw them (CityView, BusView, StopBayView, PassengerView, CarView,
/// PedestrianView). Further parts of the city are added here by calling
/// their own builders.
class CityScene {
public:
    struct Options {
        /// Content path of the city file without ".json" ("cities/testtown");
        /// empty: `FirstCity()`.
        std::string city;
        /// Content path of the bus model ("buses/bus1"); empty: the first
        /// bus of content/buses/buses.json.
        std::string bus;
        /// Build the renderer's views of the city and the bus.
        bool views = true;
        /// Seed of the town planned around a city without scenery.
        std::uint32_t townSeed = 7;
    };

    /// What was built.
    struct Parts {
        std::string cityName;
        OrvRoadManager* roads = nullptr;
        Vehicle* bus = nullptr;
        /// The stops and lines and the passengers' pools; null for a city
        /// without stops.
        LinesManager* lines = nullptr;
        GameObject* passengers = nullptr;
        /// Pooled AI cars and pedestrians of the city's traffic.
        int trafficCars = 0;
        int pedestrians = 0;
        /// Null without views.
        CityView* view = nullptr;
        /// Where the bus was put and which way it faces (degrees of yaw).
        glm::vec3 spawnPosition{0.0f};
        float spawnYawDegrees = 0.0f;
        /// The bus starts in the garage's yard; its gate (the exit trigger's
        /// box: middle, yaw in degrees, size, metres) lets it out.
        bool startsInGarage = false;
        glm::vec3 garageGatePosition{0.0f};
        float garageGateYawDegrees = 0.0f;
        glm::vec3 garageGateSize{0.0f};
    };

    /// Builds the city into `scene` (made the active scene while it runs).
    /// On failure `error` says why (a missing, malformed or stale city or
    /// baked file, a bus model that does not load) and what was built so
    /// far stays in the scene.
    static bool Build(Scene& scene, const Options& options, Parts& parts, std::string& error);

    /// The content path of the first city of the catalogue
    /// (content/catalogue/citieslist.json, the city asset's "cityFile"),
    /// else "cities/testtown".
    static std::string FirstCity();
    /// The content path of the first bus model listed in buses/buses.json,
    /// else "buses/bus1".
    static std::string FirstBus();
};
