/*
 * On start, marks every point that some route leads to and keeps the enabled OUT points left
 * unmarked that have routes of their own. A timed routine then offers these entries in turn to the
 * road manager, which does the actual spawning.
 */
#include "roads/RouteMapSpawner.h"

#include <vector>

#include "platform/runtime/Waits.h"
#include "roads/OrvAIPoolManager.h"
#include "roads/OrvRoadManager.h"
#include "roads/detail/TrafficHooks.h"

void RouteMapSpawner::Start() {
    entries_.clear();
    const OrvRoadManager* roads = OrvRoadManager::GetInstance();
    if (!roads) return;
    std::vector<bool> reached(static_cast<std::size_t>(roads->PointCount()), false);
    for (int p = 0; p < roads->PointCount(); ++p)
        for (const OrvRoadManager::NavigationRoute& route : roads->Next(p))
            if (route.toPoint >= 0) reached[static_cast<std::size_t>(route.toPoint)] = true;
    for (int p = 0; p < roads->PointCount(); ++p) {
        const OrvRoadManager::NavigationPoint& point = roads->Point(p);
        if (!reached[static_cast<std::size_t>(p)] && point.isAIEnabled &&
            point.navigationType == OrvRoadManager::NodeType::OUT && point.routeCount > 0)
            entries_.push_back(p);
    }
    // Without entries no routine runs, which also keeps the modulo in `TrySpawn` away from zero.
    if (!entries_.empty()) StartRoutine("SpawnRoutine", SpawnRoutine());
}

Routine RouteMapSpawner::SpawnRoutine() {
    while (true) {
        co_await WaitForSeconds(spawnInterval);
        TrySpawn();
    }
}

bool RouteMapSpawner::TrySpawn() {
    OrvRoadManager* roads = OrvRoadManager::GetInstance();
    const OrvAIPoolManager* pool = OrvAIPoolManager::GetInstance();
    if (!roads || !pool || pool->Count() == 0 || entries_.empty()) return false;
    const int entry = entries_[next_ % entries_.size()];
    // Advancing before the distance and spawn checks means a blocked entry loses its turn instead
    // of holding up the rest: with 3 entries, counts 0 to 3 pick 0, 1, 2, 0.
    ++next_;
    const OrvRoadManager::NavigationPoint& point = roads->Point(entry);
    const TrafficDetail::BusView bus = TrafficDetail::CurrentBus();
    if (bus.transform && glm::length(bus.Position() - point.position) < minBusDistance)
        return false;
    // A refusal here is not retried; the next try uses the following entry.
    if (!roads->SpawnCar(OrvRoadManager::CarPlace{point.position, point.direction})) return false;
    ++spawned_;
    return true;
}
