/*
 * Keeps the connected pads and the rumble handler in one state shared by the whole process. The
 * front of the list is the driving pad, so erasing it hands over to the next without a further
 * step. `Add` and `Remove` change the list before they raise their events, so listeners see the
 * new order.
 */
#include "platform/input/GamePads.h"

#include <algorithm>

namespace {

struct PadState {
    std::vector<GamePads::Pad> pads;
    GamePads::RumbleHandler rumble;
};

PadState& Pads() {
    static PadState state;
    return state;
}

}  // namespace

const std::vector<GamePads::Pad>& GamePads::Connected() {
    return Pads().pads;
}

// The pointer leads into the list, so it must not be kept across `Add`, `Remove` or `Clear`.
const GamePads::Pad* GamePads::Driving() {
    const std::vector<Pad>& pads = Pads().pads;
    return pads.empty() ? nullptr : &pads.front();
}

bool GamePads::Rumble(float lowStrength, float highStrength, float seconds) {
    const Pad* pad = Driving();
    PadState& state = Pads();
    if (!pad || !pad->hasRumble || !state.rumble || seconds <= 0.0f) return false;
    return state.rumble(pad->id, std::clamp(lowStrength, 0.0f, 1.0f),
                        std::clamp(highStrength, 0.0f, 1.0f), seconds);
}

void GamePads::Add(Pad pad) {
    std::vector<Pad>& pads = Pads().pads;
    for (const Pad& known : pads) {
        if (known.id == pad.id) return;
    }
    pads.push_back(std::move(pad));
    padConnected.Invoke(pads.back(), pads.size() == 1);
}

void GamePads::Remove(int id) {
    std::vector<Pad>& pads = Pads().pads;
    auto it = std::find_if(pads.begin(), pads.end(), [id](const Pad& p) { return p.id == id; });
    if (it == pads.end()) return;
    const bool wasDriving = it == pads.begin();
    // Copied because the event needs the pad after it is erased.
    const Pad gone = *it;
    pads.erase(it);
    padRemoved.Invoke(gone, wasDriving);
}

void GamePads::SetRumbleHandler(RumbleHandler handler) {
    Pads().rumble = std::move(handler);
}

void GamePads::Clear() {
    Pads().pads.clear();
    Pads().rumble = nullptr;
}
