/*
 * Picks the navigation points to mark by searching around a place `spawnRange` along the object's
 * forward direction.
 */
#include "roads/AISpawn.h"

#include "platform/runtime/GameObject.h"
#include "roads/OrvRoadManager.h"

std::vector<int> AISpawn::MarkedPoints() const {
    const OrvRoadManager* roads = OrvRoadManager::GetInstance();
    if (!roads) return {};
    const glm::vec3 ahead = transform().Position() + transform().Forward() * spawnRange;
    return roads->GetNearestPoint(ahead, kMarkedPoints, true);
}
