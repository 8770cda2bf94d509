/*
 * Turns a city's traffic data into scene objects. CreateTrafficForCity parses the data first and
 * hands it to CreateTraffic, which makes the scheduler and the car pool, then the zones,
 * pedestrians and movers whose sections are not empty. The helpers create a parent object, fill in
 * its component and children from the data, and those that build cars, walkers or movers return a
 * count for the Report. Layers have to be registered before the helpers look them up by name, and
 * component start-up is held back until CreateTraffic is done.
 */
#include "roads/TrafficSceneBuilder.h"

#include <algorithm>

#include "platform/math/Rotations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Scene.h"
#include "roads/AICar.h"
#include "roads/AIManager.h"
#include "roads/AITrafficContainer.h"
#include "roads/AiControlManager.h"
#include "roads/OrvAIController.h"
#include "roads/OrvAIPoolManager.h"
#include "roads/OrvAIWaypoint.h"
#include "roads/OrvAIWaypoints.h"
#include "roads/OrvAiSpawnZone.h"
#include "roads/OrvPedestrian.h"
#include "roads/OrvPedestrianWaypoint.h"
#include "roads/OrvPedestrianWaypoints.h"
#include "roads/TrafficCarFactory.h"
#include "roads/detail/TrafficHooks.h"

namespace {

/// Movers' boxes sit this high, metres (their centre).
constexpr float kMoverBoxHeight = 1.0f;

// Combines the named layers into one bit mask; layers 3 and 8 give 8 + 256 = 264. Names without a
// layer are skipped, and an empty list gives a mask that matches nothing.
LayerMask MaskOf(const std::vector<std::string>& names) {
    LayerMask mask = LayerMask::Nothing();
    for (const std::string& name : names) {
        if (const int layer = Layers::NameToLayer(name); layer >= 0) mask.value |= 1u << layer;
    }
    return mask;
}

// Builds the pooled cars in rounds. With counts of 3 for entry A and 1 for entry B, the order is
// A, B, A, A: an entry drops out once the round number reaches its count. An empty list still
// leaves a pool object, with no cars.
int CreatePool(Scene& scene, const TrafficCityData& data) {
    GameObject* pool = scene.CreateGameObject("AIPool");
    pool->AddComponent<AITrafficContainer>();
    int built = 0;
    int largest = 0;
    for (const TrafficCityData::PoolEntry& entry : data.aiPool)
        largest = std::max(largest, entry.count);
    // One car of each entry in turn, so the pool hands out a mix of models.
    for (int round = 0; round < largest; ++round) {
        for (const TrafficCityData::PoolEntry& entry : data.aiPool) {
            if (round >= entry.count) continue;
            // The index and name come from the number built so far, so a template that fails
            // leaves no gap in the numbering.
            if (TrafficCarFactory::BuildFromContent(entry.templatePath, scene, &pool->transform(),
                                                    built, "AICar_" + std::to_string(built + 1)))
                ++built;
        }
    }
    pool->AddComponent<OrvAIPoolManager>();
    return built;
}

// The zone's pose and its spawn points are taken from the data independently. Spawn positions are
// copied unchanged, not shifted or turned by the zone's position and yaw, and PlaceCars uses them
// directly as car positions. The index serves just to name a zone that has no name.
void CreateZone(Transform& parent, const TrafficCityData::Zone& z, int index) {
    GameObject* object =
        GameObject::Create(z.name.empty() ? "SpawnZone" + std::to_string(index) : z.name, parent);
    object->transform().SetPositionAndRotation(z.position, Rotations::Euler(0.0f, z.yaw, 0.0f));
    auto* zone = object->AddComponent<OrvAiSpawnZone>();
    zone->size = z.size;
    zone->maxCarCount = z.maxCarCount;
    zone->despawnDistance = z.despawnDistance;
    zone->minSpawnDistance = z.minSpawnDistance;
    zone->timeStep = z.timeStep;
    zone->yPosition = z.yPosition;
    zone->minCameraToSpawnPointAngle = z.minCameraToSpawnPointAngle;
    zone->collisionCheckLayers = MaskOf(z.collisionCheckLayers);
    zone->occlusionCheckLayers = MaskOf(z.occlusionCheckLayers);
    for (const TrafficCityData::SpawnPoint& p : z.spawnPoints) {
        OrvAiSpawnZone::SpawnPoint point;
        point.position = p.position;
        point.forward = p.forward;
        point.sleepTime = p.sleepTime;
        zone->spawnPoints.push_back(point);
    }
}

// Waypoints are appended in data order, so the group's list keeps the order of the path as it was
// written. The group object itself gets no position; its children are placed one by one.
int CreatePedestrians(Transform& parent, const TrafficCityData::PedestrianGroup& g, int index) {
    GameObject* object =
        GameObject::Create(g.name.empty() ? "Group" + std::to_string(index) : g.name, parent);
    auto* group = object->AddComponent<OrvPedestrianWaypoints>();
    for (std::size_t i = 0; i < g.waypoints.size(); ++i) {
        GameObject* waypoint =
            GameObject::Create("Waypoint" + std::to_string(i), object->transform());
        waypoint->transform().SetPosition(g.waypoints[i]);
        group->waypoints.emplace_back(waypoint->AddComponent<OrvPedestrianWaypoint>());
    }
    const int passenger = Layers::NameToLayer("Passenger");
    for (std::size_t i = 0; i < g.walkers.size(); ++i) {
        GameObject* walker =
            GameObject::Create("Pedestrian" + std::to_string(i), object->transform());
        walker->transform().SetPosition(g.walkers[i].position);
        // Without a "Passenger" layer the walker keeps the layer it was created with.
        if (passenger >= 0) walker->layer = passenger;
        auto* pedestrian = walker->AddComponent<OrvPedestrian>();
        pedestrian->speed = g.walkers[i].speed;
        pedestrian->targetDistance = g.walkers[i].targetDistance;
    }
    return static_cast<int>(g.walkers.size());
}

// Builds one vehicle that follows the waypoints of the given loop, which is shared by the movers
// of its group.
void CreateMover(Transform& parent, OrvAIWaypoints& loop, const TrafficCityData::Mover& m,
                 int index) {
    GameObject* object =
        GameObject::Create(m.name.empty() ? "Mover" + std::to_string(index) : m.name, parent);
    object->transform().SetPositionAndRotation(m.position, Rotations::Euler(0.0f, m.yaw, 0.0f));
    if (const int npc = Layers::NameToLayer("NPC"); npc >= 0) object->layer = npc;
    object->tag = "NPC";
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(m.size);
    // The box is raised so that it does not sit half below the mover's origin: with a height of 2
    // m it spans 0 to 2 m.
    box->SetCenter(glm::vec3(0.0f, kMoverBoxHeight, 0.0f));
    // Kinematic, so the physics simulation does not push or drop the mover while its position is
    // set from outside.
    object->AddComponent<Rigidbody>()->SetKinematic(true);
    object->AddComponent<AICar>();
    auto* mover = object->AddComponent<OrvAIController>();
    mover->waypoints = &loop;
    mover->wayPointNumber = m.wayPointNumber;
    mover->wayPointDistance = m.wayPointDistance;
    mover->collisionDistance = m.collisionDistance;
    mover->maxSpeed = m.maxSpeed;
    mover->maxTurnSpeed = m.maxTurnSpeed;
    mover->maxAcceleration = m.maxAcceleration;
    mover->maxBreak = m.maxBreak;
}

int CreateMovers(Transform& parent, const TrafficCityData::MoverGroup& g, int index) {
    GameObject* object =
        GameObject::Create(g.name.empty() ? "Loop" + std::to_string(index) : g.name, parent);
    auto* loop = object->AddComponent<OrvAIWaypoints>();
    for (std::size_t i = 0; i < g.waypoints.size(); ++i) {
        GameObject* waypoint =
            GameObject::Create("Waypoint" + std::to_string(i), object->transform());
        waypoint->transform().SetPosition(g.waypoints[i].position);
        auto* marker = waypoint->AddComponent<OrvAIWaypoint>();
        marker->radius = g.waypoints[i].radius;
        loop->waypoints.emplace_back(marker);
    }
    // The loop's waypoint list is complete before the movers that refer to it are made.
    for (std::size_t i = 0; i < g.movers.size(); ++i)
        CreateMover(object->transform(), *loop, g.movers[i], static_cast<int>(i));
    return static_cast<int>(g.movers.size());
}

}  // namespace

// A section that is empty creates no parent object and leaves its count at 0, while the scheduler
// and the pool are made in any case.
TrafficSceneBuilder::Report TrafficSceneBuilder::CreateTraffic(Scene& scene,
                                                               const TrafficCityData& data) {
    // Must come before the helpers run: they resolve layer names at once and drop the ones they
    // cannot find, so a late registration would leave masks and objects without their layers.
    TrafficDetail::EnsureProjectLayers();
    // It lives as long as this function's scope, so the held-back start-up happens on return and
    // callers can then use the managers.
    AwakeDeferral deferral;
    Report report;
    scene.CreateGameObject("AiControlManager")->AddComponent<AiControlManager>();
    report.cars = CreatePool(scene, data);
    if (!data.spawnZones.empty()) {
        Transform& zones = scene.CreateGameObject("SpawnZones")->transform();
        for (std::size_t i = 0; i < data.spawnZones.size(); ++i)
            CreateZone(zones, data.spawnZones[i], static_cast<int>(i));
        report.zones = static_cast<int>(data.spawnZones.size());
    }
    if (!data.pedestrians.empty()) {
        Transform& groups = scene.CreateGameObject("Pedestrians")->transform();
        for (std::size_t i = 0; i < data.pedestrians.size(); ++i)
            report.pedestrians +=
                CreatePedestrians(groups, data.pedestrians[i], static_cast<int>(i));
    }
    if (!data.waypointMovers.empty()) {
        GameObject* manager = scene.CreateGameObject("AIManager");
        for (std::size_t i = 0; i < data.waypointMovers.size(); ++i)
            report.movers +=
                CreateMovers(manager->transform(), data.waypointMovers[i], static_cast<int>(i));
        // Added after the loops, when the movers already exist as its descendants.
        manager->AddComponent<AIManager>();
    }
    return report;
}

bool TrafficSceneBuilder::CreateTrafficForCity(Scene& scene, const CityFile::City& city,
                                               const std::string& fileName, std::string& error,
                                               Report* report) {
    TrafficCityData data;
    // Parsing goes into a local copy before the scene is touched. On failure the caller's report
    // is left unchanged as well.
    if (!TrafficCityData::Read(city, fileName, data, error)) return false;
    const Report built = CreateTraffic(scene, data);
    if (report) *report = built;
    return true;
}
