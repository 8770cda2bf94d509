#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;
class OrvAIPoolManager;
class Transform;

/// A rectangle of the city where AI traffic lives while the camera is in it.
///
/// How it works: the timed routine `SpawnCoroutine` runs every `timeStep`
/// seconds for the zone's whole life. While the main camera is inside the
/// zone (`mIsActive`), each step makes up to 8 attempts to take a car from
/// the pool and put it on a random authored spawn point that is awake,
/// between `minSpawnDistance` and `despawnDistance` from the camera, out of
/// its sight (more than `minCameraToSpawnPointAngle` off its view, or hidden
/// behind `occlusionCheckLayers` from three rays) and clear of
/// `collisionCheckLayers` for 8 m; a used point sleeps `sleepTime` seconds.
/// Whether active or not, the zone gives back to the pool every car of its
/// own that is farther than `despawnDistance` and out of sight (or turned
/// off). A zone never holds more than `maxCarCount` cars and never creates
/// objects.
///
/// A spawn whose car finds no navigation point to drive to (its driver
/// stays inactive) gives the car straight back to the pool; the point
/// sleeps all the same, so a bad point is not tried again at once.
class OrvAiSpawnZone : public Component {
public:
    /// An authored place where cars appear.
    struct SpawnPoint {
        glm::vec3 position{0.0f};
        /// Driving direction.
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        /// Seconds the point rests after a spawn.
        float sleepTime = 5.0f;
        float sleepTimer = 0.0f;
        bool isSleeping = false;
    };

    /// Extent on the zone object's local x and z axes, centred on it, metres.
    glm::vec2 size{100.0f, 100.0f};
    int maxCarCount = 10;
    /// Horizontal camera distance beyond which cars are removed and below
    /// which spawning is allowed, metres.
    float despawnDistance = 100.0f;
    /// Horizontal camera distance below which no car spawns, metres.
    float minSpawnDistance = 15.0f;
    /// Period of the zone's routine, seconds.
    float timeStep = 0.1f;
    /// Layers that block a spawn point.
    LayerMask collisionCheckLayers = LayerMask::Nothing();
    /// Layers that hide a spawn point from the camera.
    LayerMask occlusionCheckLayers = LayerMask::Nothing();
    /// Height at which cars are placed, metres.
    float yPosition = 0.14f;
    /// Points farther than this from the camera's view direction are out of sight, degrees.
    float minCameraToSpawnPointAngle = 80.0f;
    std::vector<SpawnPoint> spawnPoints;
    /// Authoring visual switch.
    bool showGizmos = false;
    /// The camera is inside the zone.
    bool mIsActive = false;
    /// Cars this zone has spawned and not yet given back.
    std::vector<ObjectPtr<GameObject>> mSpawnedVehicles;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Whether `pos` lies strictly inside the zone (in the zone object's frame).
    bool Contains(const glm::vec3& pos) const;
    /// The zone's routine: one `Step` every `timeStep` seconds.
    Routine SpawnCoroutine();
    /// One step of the routine (tests call it directly).
    void Step();

    void SpawnVehicles();
    void CheckSpawnpointSleep();
    void UnspawnVehicles();
    /// Whether three rays (from the camera and 3 m to each side of it) to
    /// `position` are all blocked by `occlusionCheckLayers`.
    bool IsOccluded(const Transform& camera, const glm::vec3& position) const;

    /// Drops `car` from every zone's list (the pool calls this when it gets
    /// a car back).
    static void ForgetEverywhere(const GameObject& car);

private:
    bool TrySpawn(OrvAIPoolManager& pool, const Transform& camera);
    bool OutOfSight(const Transform& camera, const glm::vec3& position) const;
    void Release(OrvAIPoolManager* pool, GameObject& car);
};
