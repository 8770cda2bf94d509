#pragma once
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"
#include "roads/GridTrafficGenerator.h"
#include "roads/TrafficSceneBuilder.h"

class GameObject;
class OrvRoadManager;
class Scene;
class TrafficMonitor;
class Transform;

/// A headless traffic run: a generated grid city with lights, its traffic
/// (pool, spawn zone), a ground, a stand-in for the player's bus and a
/// camera behind it, and a TrafficMonitor. Used by the traffic scenario
/// test, the traffic benchmark and `citybus traffic`.
///
/// The bus stand-in is the 12 m bus tuning with a `Vehicle` (so the AI cars
/// find it as the player's bus), tag and layer "Player", driven through the
/// same AI driver as the traffic, in physics mode: it keeps to the lanes
/// and the lights, and the cars near it become physics vehicles as they
/// would around the player.
class TrafficScenario {
public:
    struct Options {
        GridTrafficGenerator::Options city;
        /// Add the bus stand-in (and put the camera behind it).
        bool bus = true;
        /// Where the bus starts: the spawn point of this index.
        int busSpawnPoint = 0;
        /// Watch the traffic with a TrafficMonitor (benchmarks leave it out).
        bool monitor = true;
        /// The cars' top speed, m/s (0: their models' own), so a benchmark can
        /// give them the speed limit of the simulator it is compared with.
        float carTopSpeedMps = 0.0f;
        /// The share of crossroads where the cars go straight on (negative:
        /// the game's own choice, every way alike).
        float straightOnShare = -1.0f;
    };

    /// Keeps the camera 10 m behind and 5 m above the bus, looking along it.
    class FollowCamera : public Component {
    public:
        ObjectPtr<Transform> target;
        void LateUpdate() override;
    };

    /// Builds everything in `scene` of the running engine (which needs a
    /// PhysicsWorld); null with `error` when the city cannot be baked.
    static std::unique_ptr<TrafficScenario> Create(Scene& scene, const Options& options,
                                                   std::string& error);
    /// The same around an authored city (content/cities/<name>.json with its
    /// baked file): its own pool, spawn zones and pedestrians, the bus
    /// stand-in at the garage's spawn point (else the first spawn point).
    /// Null with `error` when the city or its baked file cannot be read.
    static std::unique_ptr<TrafficScenario> CreateForCity(Scene& scene, const std::string& cityFile,
                                                          bool monitor, std::string& error);

    OrvRoadManager& Roads() const;
    GameObject* Bus() const;
    Transform& Camera() const;
    /// The monitor; only with `Options::monitor`.
    TrafficMonitor& Monitor() const;

    /// Takes up to `count` cars from the pool and starts them on spawn
    /// points at least 12 m apart, away from the bus (a benchmark fills the
    /// city at once rather than waiting for the zone). Returns how many.
    int PlaceCars(int count);
    /// Takes up to `count` cars from the pool and starts them at random free
    /// places on random lanes (street routes, at least `kLaneGapMetres`
    /// apart and clear of the crossroads' boxes and of the bus), drawing on
    /// the game's Random: every car of a big city driving from the first
    /// step, as the benchmark against the traffic simulator has it. Returns
    /// how many; fewer when the lanes are full.
    int PlaceCarsOnLanes(int count);
    /// Cars driving now (the bus left out).
    int ActiveCars() const;
    /// Stops the zone from spawning more (benchmarks hold a fixed number).
    void FreezeSpawning();
    /// What the city's traffic sections built.
    const TrafficSceneBuilder::Report& Built() const { return built_; }

private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    /// The camera, the bus stand-in (when given a start) and the monitor.
    void Finish(Scene& scene, const std::optional<Pose>& busStart, bool monitor);

    ObjectPtr<OrvRoadManager> roads_;
    ObjectPtr<GameObject> bus_;
    ObjectPtr<GameObject> camera_;
    ObjectPtr<TrafficMonitor> monitor_;
    TrafficSceneBuilder::Report built_;
};
