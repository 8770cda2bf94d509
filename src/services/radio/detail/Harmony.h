#pragma once
#include <array>
#include <cstdint>
#include <string>

/// Keys, chords and the progressions the radio's music stations choose
/// from, as semitones above a key's root, and the names of their songs.
namespace Harmony {

enum class Quality { Major7, Minor7, Dominant7 };

/// A chord on `offset` semitones above the key's root.
struct Chord {
    int offset;
    Quality quality;
};

using Progression = std::array<Chord, 4>;

/// The progressions of a major or a minor key.
int ProgressionCount(bool minor);
const Progression& ProgressionOf(bool minor, int index);
/// The chord's four notes above the key's root, lowest first.
std::array<int, 4> Notes(const Chord& chord);
/// The five notes of the key's pentatonic scale above its root.
const std::array<int, 5>& Pentatonic(bool minor);
/// "<title> - <artist>", the same for the same number.
std::string SongName(std::uint64_t number);

}  // namespace Harmony
