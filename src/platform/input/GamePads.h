#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Event.h"

/// The game pads plugged in, in the order they came, and the one that
/// drives: the first of them. Only the driving pad's sticks, triggers and
/// buttons reach `Input` (as "PadLeftX", "PadA"…); the others wait their
/// turn, and when the driving pad goes the next one takes over.
///
/// The pad back end (the window layer's GamePadSystem) reports pads coming
/// and going here; game code reads the list, listens to the two events and
/// asks for rumble. Without a back end the list stays empty and rumble is
/// refused, which is what headless runs see.
class GamePads {
public:
    struct Pad {
        /// The back end's id, unique while the process runs.
        int id = 0;
        std::string name;
        bool hasRumble = false;
    };

    /// Raised when a pad comes, with whether it drives now.
    static inline Event<const Pad&, bool> padConnected;
    /// Raised when a pad goes, with whether it was the driving pad; its
    /// inputs are already released, and the next pad (if any) drives.
    static inline Event<const Pad&, bool> padRemoved;

    static const std::vector<Pad>& Connected();
    /// The pad that drives, or null with none plugged in.
    static const Pad* Driving();

    /// Shakes the driving pad: the low- and high-frequency motors at 0…1
    /// for `seconds`. False when no pad drives or it cannot rumble.
    static bool Rumble(float lowStrength, float highStrength, float seconds);

    // --- the back end ----------------------------------------------------
    /// A pad came; it drives when it is the only one.
    static void Add(Pad pad);
    /// A pad went (unknown ids are ignored). The back end releases its
    /// inputs before it calls this.
    static void Remove(int id);
    using RumbleHandler = std::function<bool(int id, float low, float high, float seconds)>;
    static void SetRumbleHandler(RumbleHandler handler);
    /// Forgets every pad and the rumble handler without raising anything
    /// (the back end shutting down).
    static void Clear();
};
