/*
 * Holds fixed tables of chords, scales and name parts, and turns numbers into entries of them. A
 * caller takes a progression by its index and passes a chord of it to Notes; the results are
 * semitones, to which the caller adds the key's root. Nothing here changes at run time, but a row
 * added, removed or moved changes what a given number picks.
 */
#include "services/radio/detail/Harmony.h"

namespace Harmony {
namespace {

using Q = Quality;

// The well-worn ways round a key that sound right on any radio.
const Progression kMajor[] = {
    {{{0, Q::Major7}, {9, Q::Minor7}, {5, Q::Major7}, {7, Q::Dominant7}}},
    {{{0, Q::Major7}, {4, Q::Minor7}, {9, Q::Minor7}, {5, Q::Major7}}},
    {{{9, Q::Minor7}, {5, Q::Major7}, {0, Q::Major7}, {7, Q::Dominant7}}},
    {{{2, Q::Minor7}, {7, Q::Dominant7}, {0, Q::Major7}, {9, Q::Minor7}}},
    {{{0, Q::Major7}, {5, Q::Major7}, {9, Q::Minor7}, {7, Q::Dominant7}}},
    {{{5, Q::Major7}, {0, Q::Major7}, {7, Q::Dominant7}, {9, Q::Minor7}}},
};
const Progression kMinor[] = {
    {{{0, Q::Minor7}, {8, Q::Major7}, {3, Q::Major7}, {10, Q::Dominant7}}},
    {{{0, Q::Minor7}, {5, Q::Minor7}, {10, Q::Dominant7}, {3, Q::Major7}}},
    {{{0, Q::Minor7}, {10, Q::Dominant7}, {8, Q::Major7}, {10, Q::Dominant7}}},
    {{{0, Q::Minor7}, {3, Q::Major7}, {5, Q::Minor7}, {8, Q::Major7}}},
};

// Both scales rise and stay within one octave, so a caller can climb further by adding 12 for
// every five steps.
const std::array<int, 5> kMajorPentatonic = {0, 2, 4, 7, 9};
const std::array<int, 5> kMinorPentatonic = {0, 3, 5, 7, 10};

const char* const kTitleWords[] = {"Velvet", "Neon",    "Quiet", "Golden",   "Midnight",
                                   "Silver", "Harbour", "Paper", "Electric", "Summer",
                                   "Amber",  "Rainy",   "Late",  "Open",     "Slow"};
const char* const kTitleThings[] = {"Avenue",    "Lights",  "Skyline",  "Tram",    "Rain",
                                    "Boulevard", "Horizon", "Crossing", "Gardens", "Windows",
                                    "Station",   "Bridges", "Morning",  "Corner",  "Roads"};
const char* const kArtists[] = {
    "Night Shift",        "The Kerbstones", "Lina Vale",      "Route 9",     "Orbital Tram",
    "Mira and the Lanes", "Bus Lane Seven", "The Timetables", "Jonas Ferro", "Low Beam"};

template <class T, std::size_t N>
const T& Pick(const T (&list)[N], std::uint64_t number) {
    return list[number % N];
}

}  // namespace

int ProgressionCount(bool minor) {
    return minor ? static_cast<int>(std::size(kMinor)) : static_cast<int>(std::size(kMajor));
}

// An index outside the table is wrapped into it, negative ones too: of the four minor
// progressions, −1 gives the last and 5 the second.
const Progression& ProgressionOf(bool minor, int index) {
    const int count = ProgressionCount(minor);
    const int i = ((index % count) + count) % count;
    return minor ? kMinor[i] : kMajor[i];
}

std::array<int, 4> Notes(const Chord& chord) {
    // The notes are not folded back into one octave: a Dominant7 on 7 gives 7, 11, 14 and 17.
    switch (chord.quality) {
        case Q::Major7:
            return {chord.offset, chord.offset + 4, chord.offset + 7, chord.offset + 11};
        case Q::Minor7:
            return {chord.offset, chord.offset + 3, chord.offset + 7, chord.offset + 10};
        case Q::Dominant7:
            return {chord.offset, chord.offset + 4, chord.offset + 7, chord.offset + 10};
    }
    // Reached only by a value outside the three named qualities; it gives a major triad with the
    // octave on top.
    return {chord.offset, chord.offset + 4, chord.offset + 7, chord.offset + 12};
}

const std::array<int, 5>& Pentatonic(bool minor) {
    return minor ? kMinorPentatonic : kMajorPentatonic;
}

std::string SongName(std::uint64_t number) {
    // The divisors follow from the first two lists' lengths, 15 and 15 × 15, and must change with
    // them for the three parts to vary independently. Number 1000 picks entries 10, 6 and 4:
    // "Amber Horizon - Orbital Tram".
    return std::string(Pick(kTitleWords, number)) + " " + Pick(kTitleThings, number / 15) + " - " +
           Pick(kArtists, number / 225);
}

}  // namespace Harmony
