/*
 * Keeps a rectangular area stocked with borrowed AI cars around the main camera. Start launches
 * the routine that calls Step; Step takes cars from the pool while the camera is inside, lets used
 * spawn points rest, and hands distant cars back. The cars belong to the pool: mSpawnedVehicles
 * records the loans, and an entry leaves it through Release, through ForgetEverywhere, or when its
 * car no longer exists. ForgetEverywhere reaches the zones through a file-wide list that Awake and
 * OnDestroy keep up to date.
 */
#include "roads/OrvAiSpawnZone.h"

#include <algorithm>

#include "platform/math/Rotations.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Waits.h"
#include "roads/OrvAIPoolManager.h"
#include "roads/VehicleAIControlHigh.h"
#include "roads/detail/RoadMath.h"
#include "roads/detail/TrafficHooks.h"

namespace {

/// Spawn attempts per step.
constexpr int kSpawnAttempts = 8;
/// No collider of the blocking layers may lie this near a spawn point, metres.
constexpr float kSpawnClearance = 8.0f;
/// The side rays of the occlusion test start this far from the camera, metres.
constexpr float kOcclusionRaySide = 3.0f;

/// Zones alive in the loaded scenes, so the pool can reach them.
std::vector<ObjectPtr<OrvAiSpawnZone>>& Zones() {
    static std::vector<ObjectPtr<OrvAiSpawnZone>> zones;
    return zones;
}

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

/// Horizontal angle between the camera's view and the direction to `position`, degrees.
float AngleFromView(const Transform& camera, const glm::vec3& position) {
    // Height is dropped from both vectors, so tilting the camera up or down does not move a point
    // in or out of view. A point straight ahead gives 0 and one directly behind gives 180.
    const glm::vec3 forward = camera.Forward();
    const glm::vec3 to = position - camera.Position();
    return RoadMath::AngleDegrees(glm::vec2(forward.x, forward.z), glm::vec2(to.x, to.z));
}

}  // namespace

void OrvAiSpawnZone::Awake() {
    // Dead entries are purged before the search, and the search keeps a zone from being listed
    // twice.
    std::erase_if(Zones(), [](const ObjectPtr<OrvAiSpawnZone>& z) { return !z; });
    if (std::find(Zones().begin(), Zones().end(), this) == Zones().end())
        Zones().emplace_back(this);
}

void OrvAiSpawnZone::OnDestroy() {
    std::erase_if(Zones(), [this](const ObjectPtr<OrvAiSpawnZone>& z) { return !z || z == this; });
}

void OrvAiSpawnZone::Start() {
    StartRoutine("SpawnCoroutine", SpawnCoroutine());
}

bool OrvAiSpawnZone::Contains(const glm::vec3& pos) const {
    // size.y spans the local z axis. Testing in the local frame lets the rectangle turn with its
    // object; with the default size, local x = 49.9 is inside and 50 is not.
    const glm::vec3 local = transform().InverseTransformPoint(pos);
    return local.x > -size.x * 0.5f && local.x < size.x * 0.5f && local.z > -size.y * 0.5f &&
           local.z < size.y * 0.5f;
}

Routine OrvAiSpawnZone::SpawnCoroutine() {
    while (true) {
        Step();
        co_await WaitForSeconds(timeStep);
    }
}

void OrvAiSpawnZone::Step() {
    if (!OrvAIPoolManager::GetInstance()) return;
    const Transform* camera = TrafficDetail::MainCamera();
    // Activation is decided after this block, so the step in which the camera enters just sets the
    // flag and the first cars come one step later. Spawn points rest only while the zone is
    // active.
    if (mIsActive) {
        if (camera && Contains(camera->Position())) {
            SpawnVehicles();
            CheckSpawnpointSleep();
        } else {
            mIsActive = false;
        }
    }
    if (!mIsActive && camera && Contains(camera->Position())) mIsActive = true;
    // Runs for an inactive zone too; otherwise cars left behind when the camera leaves would stay
    // on loan.
    if (!mSpawnedVehicles.empty()) UnspawnVehicles();
}

void OrvAiSpawnZone::CheckSpawnpointSleep() {
    for (SpawnPoint& point : spawnPoints) {
        if (!point.isSleeping) continue;
        // Adds the nominal period instead of measured time, so a rest is counted in steps: 5 s at
        // a timeStep of 0.1 is about 50 steps.
        point.sleepTimer += timeStep;
        if (point.sleepTimer > point.sleepTime) {
            point.isSleeping = false;
            point.sleepTimer = 0.0f;
        }
    }
}

void OrvAiSpawnZone::SpawnVehicles() {
    const Transform* camera = TrafficDetail::MainCamera();
    OrvAIPoolManager* pool = OrvAIPoolManager::GetInstance();
    if (!camera || !pool || spawnPoints.empty()) return;
    if (static_cast<int>(mSpawnedVehicles.size()) >= maxCarCount || pool->Count() == 0) return;
    // One step can place several cars. Both limits are tested again after a success because the
    // new car changes them: with 9 of 10 cars held, the first success ends the loop.
    for (int attempt = 0; attempt < kSpawnAttempts; ++attempt) {
        if (!TrySpawn(*pool, *camera)) continue;
        if (static_cast<int>(mSpawnedVehicles.size()) >= maxCarCount || pool->Count() == 0) break;
    }
}

bool OrvAiSpawnZone::OutOfSight(const Transform& camera, const glm::vec3& position) const {
    // The angle test comes first, so no rays are cast for points already outside the view.
    return AngleFromView(camera, position) > minCameraToSpawnPointAngle ||
           IsOccluded(camera, position);
}

// Draws one random point and rejects it by the cheapest tests first, leaving the physics queries
// for last. The pool is asked only once the point has passed them all, so a rejected point needs
// no car handed back.
bool OrvAiSpawnZone::TrySpawn(OrvAIPoolManager& pool, const Transform& camera) {
    SpawnPoint& point = spawnPoints[static_cast<std::size_t>(
        Random::Range(0, static_cast<int>(spawnPoints.size())))];
    if (point.isSleeping) return false;
    const float d = HorizontalDistance(point.position, camera.Position());
    if (!(minSpawnDistance < d && d < despawnDistance)) return false;
    if (!OutOfSight(camera, point.position)) return false;
    if (Physics::CheckSphere(point.position, kSpawnClearance, collisionCheckLayers,
                             QueryTriggerInteraction::Ignore))
        return false;
    GameObject* car = pool.GetItem();
    if (!car) return false;
    // Flattening the direction keeps the car level on a tilted authored arrow. A direction without
    // a horizontal part gives no heading, so the car keeps the rotation it had.
    const glm::vec3 forward(point.forward.x, 0.0f, point.forward.z);
    car->transform().SetPositionAndRotation(
        glm::vec3(point.position.x, yPosition, point.position.z),
        glm::length(forward) > 0.0f ? Rotations::LookRotation(forward)
                                    : car->transform().Rotation());
    point.isSleeping = true;
    point.sleepTimer = 0.0f;
    VehicleAIControlHigh* driver = car->GetComponent<VehicleAIControlHigh>();
    if (driver) driver->SetActive(true);
    // SetActive can leave the driver inactive, so the flag is read back after the call. Such a
    // car, like one without a driver, goes back before it enters mSpawnedVehicles.
    if (!driver || !driver->mIsActive) {
        pool.SetItem(car);
        return false;
    }
    mSpawnedVehicles.emplace_back(car);
    return true;
}

bool OrvAiSpawnZone::IsOccluded(const Transform& camera, const glm::vec3& position) const {
    const glm::vec3 origin = camera.Position();
    const glm::vec3 side = camera.Right() * kOcclusionRaySide;
    for (const glm::vec3& from : {origin, origin + side, origin - side}) {
        const glm::vec3 to = position - from;
        const float length = glm::length(to);
        // A single unblocked ray makes the point visible. The side rays catch a point that peeks
        // out past the edge of an obstacle covering the centre ray.
        if (!Physics::Raycast(from, to, length, occlusionCheckLayers)) return false;
    }
    return true;
}

void OrvAiSpawnZone::UnspawnVehicles() {
    const Transform* camera = TrafficDetail::MainCamera();
    if (!camera) return;
    OrvAIPoolManager* pool = OrvAIPoolManager::GetInstance();
    for (int i = static_cast<int>(mSpawnedVehicles.size()) - 1; i >= 0; --i) {
        // Walking backwards keeps the remaining indices valid when the current entry is erased.
        // The pool may also strike cars from this list while Release runs, so the index is checked
        // against the present size.
        if (i >= static_cast<int>(mSpawnedVehicles.size())) continue;
        GameObject* car = mSpawnedVehicles[static_cast<std::size_t>(i)].Get();
        if (!car) {
            mSpawnedVehicles.erase(mSpawnedVehicles.begin() + i);
            continue;
        }
        const glm::vec3 at = car->transform().Position();
        if (HorizontalDistance(at, camera->Position()) <= despawnDistance) continue;
        // Only the view angle counts here: a distant car ahead of the camera stays even when a
        // building hides it.
        if (AngleFromView(*camera, at) > minCameraToSpawnPointAngle || !car->activeSelf())
            Release(pool, *car);
    }
}

void OrvAiSpawnZone::Release(OrvAIPoolManager* pool, GameObject& car) {
    // The entry goes before the pool gets the car, so the list no longer holds it when the pool
    // calls back into ForgetEverywhere.
    std::erase_if(mSpawnedVehicles, [&car](const ObjectPtr<GameObject>& c) { return c == &car; });
    if (VehicleAIControlHigh* driver = car.GetComponent<VehicleAIControlHigh>())
        driver->SetActive(false);
    if (pool) pool->SetItem(&car);
}

void OrvAiSpawnZone::ForgetEverywhere(const GameObject& car) {
    for (const ObjectPtr<OrvAiSpawnZone>& zone : Zones()) {
        if (!zone) continue;
        std::erase_if(zone->mSpawnedVehicles,
                      [&car](const ObjectPtr<GameObject>& c) { return c == &car; });
    }
}
