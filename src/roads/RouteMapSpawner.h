#pragma once
#include <vector>

#include "platform/runtime/Component.h"

/// Keeps a route map's roads in traffic: the cars that reach the end of
/// their road wait in the pool (OrvAIPoolManager), and this puts them back
/// on the road where lanes come into the map (lanes that no route leads
/// to), out of the bus's sight, through `OrvRoadManager::SpawnCar`.
///
/// How it works: before its first frame it collects the entry lanes; its
/// routine `SpawnRoutine` tries one entry after the other, one every
/// `spawnInterval` seconds, while the pool holds cars.
class RouteMapSpawner : public Component {
public:
    /// Seconds between two spawns.
    float spawnInterval = 2.0f;
    /// No car is started nearer the bus than this, metres.
    float minBusDistance = 150.0f;

    /// The entry points (indices into the road manager's points).
    const std::vector<int>& Entries() const { return entries_; }
    /// Cars started so far.
    int Spawned() const { return spawned_; }

    void Start() override;
    Routine SpawnRoutine();
    /// One try at the next entry; true when a car was started.
    bool TrySpawn();

private:
    std::vector<int> entries_;
    std::size_t next_ = 0;
    int spawned_ = 0;
};
