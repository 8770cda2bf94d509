#pragma once
#include <cstdint>
#include <string>

/// A fingerprint of the running game, to tell whether two runs ended in the
/// same state: a hash over the pose of every scene object in every loaded
/// scene and the state of the game in progress (line clock, satisfaction,
/// the line's stop, the bus's passengers, the wallet), with a short
/// readable summary of the main figures beside it.
struct WorldDigest {
    std::uint64_t hash = 0;
    std::string summary;

    /// The digest of the game as it is now. Needs a running Engine.
    static WorldDigest Now();
    /// "<summary> hash <16 hex digits>".
    std::string ToText() const;
};
