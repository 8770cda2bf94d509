/*
 * Fills a stop from pools of characters that already exist; none is created here. The in-use flag
 * is the only record of who is taken, so a character is passed over until that flag is cleared, as
 * BusStop::Hide does.
 */
#include "busline/BusNPCManager.h"

#include "busline/BusLine.h"
#include "busline/BusNPC.h"
#include "core/GameController.h"
#include "vehicle/Vehicle.h"

namespace {

BusNPC* FirstFree(const std::vector<ObjectPtr<BusNPC>>& characters) {
    for (const ObjectPtr<BusNPC>& character : characters) {
        BusNPC* npc = character.Get();
        if (npc && !npc->IsInUse) return npc;
    }
    return nullptr;
}

void Take(BusNPC& npc, bool isOld, bool isOnWheel, std::vector<BusNPC*>& taken) {
    npc.Clear();
    npc.isOld = isOld;
    npc.isOnWheel = isOnWheel;
    npc.IsInUse = true;
    taken.push_back(&npc);
}

}  // namespace

std::vector<BusNPC*> BusNPCManager::GetNPCs() {
    std::vector<BusNPC*> taken;
    const BusLine* line = GameController::CurrentLine();
    if (line && line->elderlyPassengers) {
        if (BusNPC* elderly = FirstFree(oldPool)) Take(*elderly, true, false, taken);
    }
    if (line && line->disabledPassengers) {
        if (BusNPC* wheelchair = FirstFree(wheelPool)) Take(*wheelchair, false, true, taken);
    }
    for (const ObjectPtr<BusNPC>& character : normalPool) {
        // The size counts the special passengers too: with one elderly passenger and one
        // wheelchair user taken, at most three ordinary ones follow.
        if (static_cast<int>(taken.size()) >= kMaxPassengersPerStop) break;
        BusNPC* npc = character.Get();
        if (npc && !npc->IsInUse) Take(*npc, false, false, taken);
    }
    return taken;
}
