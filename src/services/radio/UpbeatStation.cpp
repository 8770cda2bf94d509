/*
 * Renders a pop programme one bar at a time, worked out from the seed and the bar number.
 * RenderBar splits the bar number into a song and a place in it, has SongOf draw that song afresh,
 * and adds drums, bass, stabs and tune as the section calls for them. No song is stored, so a
 * bar's notes do not depend on which bars were rendered before it. Changing the order of the
 * random draws therefore changes what the station plays.
 */
#include "services/radio/UpbeatStation.h"

#include <algorithm>

#include "platform/runtime/Random.h"
#include "services/radio/detail/Harmony.h"
#include "services/radio/detail/RadioSynth.h"

namespace {
/// A note of the tune may be held into the next bar, no further.
constexpr int kRingingBars = 1;
/// The station's loudness against the others'.
constexpr float kLevel = 0.77f;
/// That next bar and the note's release.
constexpr float kTailSeconds = 2.5f;
/// Bass lines over a chord's root, in eighths (−1 rests).
const std::array<int, 8> kBassLines[] = {{0, -1, 0, 12, 0, -1, 0, 12},
                                         {0, 0, 12, 0, 0, 0, 12, 7},
                                         {0, -1, 12, -1, 0, 7, 12, 10},
                                         {0, 12, 0, 12, 0, 12, 0, 12},
                                         {0, -1, 0, -1, 7, -1, 10, 12}};
/// The bars of a song's sections.
constexpr int kIntroBars = 4;
constexpr int kChorusFrom = 16;
constexpr int kChorusTo = 28;
}  // namespace

UpbeatStation::UpbeatStation(std::uint64_t seed, long long firstBar)
    : GeneratedStation(seed, {kBeatsPerMinute, kBeatsPerBar, kTailSeconds, kRingingBars, kLevel},
                       firstBar) {}

// The bass line is picked by indexing with a draw, so Range has to leave out its upper end; the
// root then falls in 38…46 as a MIDI note, about 73 to 117 Hz.
UpbeatStation::Song UpbeatStation::SongOf(long long song) const {
    Random::Stream draw(RadioSynth::Hash(Seed(), static_cast<std::uint64_t>(song)));
    Song s;
    s.root = 38 + draw.Range(0, 9);
    s.minor = draw.Range(0, 2) == 0;
    s.progression = draw.Range(0, Harmony::ProgressionCount(s.minor));
    s.bass = kBassLines[draw.Range(0, static_cast<int>(std::size(kBassLines)))];
    int step = draw.Range(3, 8);
    // The tune wanders: a new note lies at most two scale steps from `step` and stays within 0…9,
    // two octaves of the scale. Rests and holds leave `step` where it was.
    for (int& note : s.tune) {
        const float roll = draw.Value();
        if (roll < 0.22f) {
            note = -1;
        } else if (roll < 0.36f) {
            note = -2;
        } else {
            step = std::clamp(step + draw.Range(-2, 3), 0, 9);
            note = step;
        }
    }
    // The tune must open on a note, as a hold would have nothing before it to hold; −1 and −2 both
    // become step 0, the root.
    s.tune[0] = std::max(s.tune[0], 0);
    return s;
}

// Bars 0–3 are the intro, 4–15 the verse, 16–27 the chorus, 28–30 the verse again and 31 the
// break.
UpbeatStation::Section UpbeatStation::SectionOf(int barInSong) {
    if (barInSong < kIntroBars) return Section::Intro;
    if (barInSong == kBarsPerSong - 1) return Section::Break;
    if (barInSong >= kChorusFrom && barInSong < kChorusTo) return Section::Chorus;
    return Section::Verse;
}

std::string UpbeatStation::ProgrammeAt(long long bar) const {
    const auto song = static_cast<std::uint64_t>(bar / kBarsPerSong);
    return Harmony::SongName(RadioSynth::Hash(Seed() ^ 0xbea7ull, song));
}

void UpbeatStation::RenderBar(long long bar, std::span<float> mix) {
    // `bar` must not be negative, since its remainders serve as indices. Bar 70 is bar 6 of song 2
    // and takes the progression's third chord, 6 % 4 = 2.
    const Song song = SongOf(bar / kBarsPerSong);
    const int inSong = static_cast<int>(bar % kBarsPerSong);
    const Section section = SectionOf(inSong);
    const Harmony::Chord& chord = Harmony::ProgressionOf(song.minor, song.progression)[inSong % 4];
    Drums(section, bar, inSong, mix);
    if (section == Section::Break) return;
    Bass(song, song.root + chord.offset % 12, mix);
    if (section != Section::Intro) Stabs(song, Harmony::Notes(chord), bar, mix);
    if (section == Section::Chorus) Tune(song, inSong, mix);
}

void UpbeatStation::Drums(Section section, long long bar, int barInSong,
                          std::span<float> mix) const {
    // One seed for the bar, to which the hits below add offsets that grow with the beat or step,
    // so repeated hits differ in their noise while the bar can be rendered again alike.
    const auto seed =
        static_cast<std::uint32_t>(RadioSynth::Hash(Seed(), static_cast<std::uint64_t>(bar)));
    const bool fill = section == Section::Break;
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
        if (!fill || beat < 2) RadioSynth::Kick(mix, FrameOfBeat(static_cast<float>(beat)), 1.0f);
        const bool backbeat = beat % 2 == 1;
        if (backbeat && section != Section::Intro && !fill)
            RadioSynth::Clap(mix, FrameOfBeat(static_cast<float>(beat)), 0.9f, seed + beat);
        const bool open = section == Section::Chorus && barInSong % 2 == 1 && beat == 3;
        RadioSynth::HiHat(mix, FrameOfBeat(beat + 0.5f), 0.9f, open, seed + 7 * beat);
        if (section != Section::Intro)
            RadioSynth::HiHat(mix, FrameOfBeat(static_cast<float>(beat)), 0.45f, false,
                              seed + 13 * beat);
    }
    if (!fill) return;
    // The break: a snare roll rising over the last two beats.
    for (int step = 0; step < 8; ++step)
        RadioSynth::Snare(mix, FrameOfBeat(2.0f + step * 0.25f), 0.35f + step * 0.08f,
                          seed + 31 * step);
}

void UpbeatStation::Bass(const Song& song, int chordRoot, std::span<float> mix) const {
    for (int step = 0; step < 8; ++step) {
        const int note = song.bass[static_cast<std::size_t>(step)];
        if (note < 0) continue;
        RadioSynth::Note n;
        n.start = FrameOfBeat(step * 0.5f);
        // Four fifths of an eighth, which leaves a gap before the next note.
        n.heldSeconds = BeatSeconds() * 0.4f;
        n.hz = RadioSynth::Hz(static_cast<float>(chordRoot + note));
        n.velocity = step % 2 == 0 ? 1.0f : 0.8f;
        RadioSynth::PluckBass(mix, n);
    }
}

void UpbeatStation::Stabs(const Song& song, const std::array<int, 4>& chord, long long bar,
                          std::span<float> mix) const {
    Random::Stream draw(RadioSynth::Hash(Seed() ^ 0x57abull, static_cast<std::uint64_t>(bar)));
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
        if (draw.Value() < 0.25f) continue;
        for (std::size_t i = 0; i < 3; ++i) {
            RadioSynth::Note n;
            n.start = FrameOfBeat(beat + 0.5f);
            // The chord's root is left to the bass, so entries 1 to 3 sound here, two octaves up
            // and spread left, centre and right.
            n.hz = RadioSynth::Hz(static_cast<float>(song.root + 24 + chord[i + 1]));
            n.velocity = 0.8f;
            n.pan = static_cast<float>(i) * 0.4f - 0.4f;
            RadioSynth::Stab(mix, n);
        }
    }
}

void UpbeatStation::Tune(const Song& song, int barInSong, std::span<float> mix) const {
    const std::array<int, 5>& scale = Harmony::Pentatonic(song.minor);
    // Even bars play eighths 0–7 of the tune and odd bars 8–15; the chorus begins on bar 16, so
    // the tune enters at its start.
    const int first = (barInSong % 2) * (kTuneSteps / 2);
    for (int step = first; step < first + kTuneSteps / 2; ++step) {
        const int note = song.tune[static_cast<std::size_t>(step)];
        if (note < 0) continue;
        // The note is held over the steps after it that say "hold".
        int length = 1;
        // The count may cross the bar line: a note on step 7 with holds on 8 and 9 gets length 3
        // and rings on into the next bar's time, where those two steps are skipped as negative. It
        // stops at the tune's end, so a note reaches one bar further at most.
        while (step + length < kTuneSteps &&
               song.tune[static_cast<std::size_t>(step + length)] == -2)
            ++length;
        RadioSynth::Note n;
        n.start = FrameOfBeat(static_cast<float>(step - first) * 0.5f);
        n.heldSeconds = BeatSeconds() * 0.5f * static_cast<float>(length) * 0.9f;
        // Five steps make an octave: step 7 in a minor key is scale[2] + 12, 17 semitones up.
        const int semitones = scale[static_cast<std::size_t>(note % 5)] + 12 * (note / 5);
        n.hz = RadioSynth::Hz(static_cast<float>(song.root + 24 + semitones));
        n.velocity = 0.9f;
        n.pan = 0.15f;
        RadioSynth::Lead(mix, n);
    }
}
