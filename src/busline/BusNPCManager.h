#pragma once
#include <vector>

#include "hubs/NamedInstance.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class BusNPC;

/// The three pools of passenger characters of a city scene, on the scene
/// object "BusNPCManager" (`BusNPCManager::getInstance()`). Alighted
/// passengers walk away as its children and return to it when cleared.
class BusNPCManager : public Component {
public:
    /// At most this many passengers wait at one stop.
    static constexpr int kMaxPassengersPerStop = 5;

    /// The characters of each kind: ordinary, elderly, wheelchair users.
    std::vector<ObjectPtr<BusNPC>> normalPool;
    std::vector<ObjectPtr<BusNPC>> oldPool;
    std::vector<ObjectPtr<BusNPC>> wheelPool;
    /// Not read.
    std::vector<ObjectPtr<BusNPC>> pool;

    /// The manager on the scene object "BusNPCManager", or null.
    static BusNPCManager* getInstance() { return _instance.Get(); }

    /// The passengers for one stop, each cleared, flagged for its kind and
    /// marked in use: the first free elderly character when the current line
    /// has elderly passengers, the first free wheelchair user when it has
    /// disabled passengers, then free ordinary characters in pool order up
    /// to `kMaxPassengersPerStop` in all. Fewer when the pools run dry.
    /// Called by a stop when it is shown.
    std::vector<BusNPC*> GetNPCs();

    /// Tells the bus how to count its riders (the BusNPCs attached below it).

private:
    static inline NamedInstance<BusNPCManager> _instance{"BusNPCManager"};
};
