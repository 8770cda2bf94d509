/*
 * Hands passenger characters out of three pools and gives the vehicle code a way to count riders.
 * A character is reserved by its in-use flag alone: taking one raises the flag but leaves it in
 * its pool, so it is free again once other code lowers the flag.
 */
#include "busline/BusNPCManager.h"

#include "busline/BusNPC.h"
#include "busline/detail/BusServiceLinks.h"
#include "vehicle/Vehicle.h"
#include "vehicle/VehicleLinks.h"

using citybus::busline::BusServiceLinks;

namespace {

BusNPC* FirstFree(const std::vector<ObjectPtr<BusNPC>>& characters) {
    for (const ObjectPtr<BusNPC>& character : characters) {
        BusNPC* npc = character.Get();
        if (npc && !npc->IsInUse) return npc;
    }
    return nullptr;
}

void Take(BusNPC& npc, bool isOld, bool isOnWheel, std::vector<BusNPC*>& taken) {
    // Clear runs before the flags are set, so nothing it resets can undo them.
    npc.Clear();
    npc.isOld = isOld;
    npc.isOnWheel = isOnWheel;
    npc.IsInUse = true;
    taken.push_back(&npc);
}

}  // namespace

void BusNPCManager::Awake() {
    VehicleLinks::passengersAboard = [](const Vehicle& vehicle) {
        return static_cast<int>(vehicle.GetComponentsInChildren<BusNPC>().size());
    };
}

std::vector<BusNPC*> BusNPCManager::GetNPCs() {
    std::vector<BusNPC*> taken;
    // The special kinds are taken first and count towards the limit: with one of each, at most 5 -
    // 2 = 3 ordinary characters follow.
    if (BusServiceLinks::CurrentLineHasElderlyPassengers()) {
        if (BusNPC* elderly = FirstFree(oldPool)) Take(*elderly, true, false, taken);
    }
    if (BusServiceLinks::CurrentLineHasDisabledPassengers()) {
        if (BusNPC* wheelchair = FirstFree(wheelPool)) Take(*wheelchair, false, true, taken);
    }
    for (const ObjectPtr<BusNPC>& character : normalPool) {
        if (static_cast<int>(taken.size()) >= kMaxPassengersPerStop) break;
        BusNPC* npc = character.Get();
        if (npc && !npc->IsInUse) Take(*npc, false, false, taken);
    }
    return taken;
}
