/*
 * Composes an endless news broadcast bar by bar, each sound a function of the seed and the bar
 * number alone. RenderBar places a bar within its 16-bar block and hands it to the parts that
 * belong there: jingle, bed, reading, then sting or pips. The parts are const and add to the mix
 * they are given, with times counted from the bar's start. At 120 beats a minute a bar lasts 2 s
 * and a block 32 s.
 */
#include "services/radio/NewsStation.h"

#include <algorithm>

#include "platform/runtime/Random.h"
#include "services/radio/detail/RadioSynth.h"

namespace {
/// The bed's low drone is held this many bars.
constexpr int kDroneBars = 4;
/// The station's loudness against the others'.
constexpr float kLevel = 1.8f;
/// The drone rings three bars past the bar it starts in, then its release.
constexpr float kTailSeconds = 9.0f;
/// The reading's last bar of a block, and of a block that ends on the pips.
constexpr int kLastReadBar = 14;
// Ending here leaves bars 13, 14 and 15 free: 6 s, room for pips at seconds 0 to 5.
constexpr int kLastReadBarBeforePips = 12;
/// The pips: five short ones a second apart, then a long one.
constexpr int kShortPips = 5;
constexpr float kShortPipSeconds = 0.1f;
constexpr float kLongPipSeconds = 0.5f;

// The order is the running order, and ProgrammeAt takes the count from the array, so adding a
// topic changes what is on at a given bar.
const char* const kTopics[] = {
    "Headlines", "Traffic and travel", "City council",      "Weather", "Sport",
    "Culture",   "Business",           "Around the harbour"};

/// A reader's voice: pitch in hertz and how far it falls over a phrase.
struct Reader {
    float hz;
    float fall;
};
// With a 2 s bar the first reader starts at 118 + 22 * 0.5 = 129 Hz and is near 108 Hz by 1.9 s.
// Reading picks by block modulo 2, so the table must keep two entries.
constexpr Reader kReaders[] = {{118.0f, 22.0f}, {205.0f, 35.0f}};

using RadioSynth::Consonant;
using RadioSynth::Vowel;

// Schwa and E stand twice in the table, so each comes up two times in eight and the other vowels
// once. The index relies on Range leaving out its upper bound.
Vowel AnyVowel(Random::Stream& draw) {
    constexpr Vowel kVowels[] = {Vowel::A, Vowel::E,     Vowel::I,     Vowel::O,
                                 Vowel::U, Vowel::Schwa, Vowel::Schwa, Vowel::E};
    return kVowels[draw.Range(0, static_cast<int>(std::size(kVowels)))];
}

// One draw decides, against rising limits: 25% no consonant, 15% Hiss, 8% Hush, 34% Stop and the
// remaining 18% Hum. The tests must stay in ascending order.
Consonant AnyConsonant(Random::Stream& draw) {
    const float roll = draw.Value();
    if (roll < 0.25f) return Consonant::None;
    if (roll < 0.4f) return Consonant::Hiss;
    if (roll < 0.48f) return Consonant::Hush;
    if (roll < 0.82f) return Consonant::Stop;
    return Consonant::Hum;
}
}  // namespace

// The drone is the longest sound, held 4 * 2 - 0.5 = 7.5 s, which leaves 1.5 s of the 9 s tail for
// its release. The tail is a fixed number, so a longer drone or a slower tempo needs it raised
// too.
NewsStation::NewsStation(std::uint64_t seed, long long firstBar)
    : GeneratedStation(seed, {kBeatsPerMinute, kBeatsPerBar, kTailSeconds, kDroneBars - 1, kLevel},
                       firstBar) {}

// Gives a note number from 55 to 61; the jingle, sting and bed all build on it, so they stay in
// one key.
int NewsStation::JingleRoot() const {
    return 55 + static_cast<int>(Seed() % 7);
}

// True for blocks 3, 7, 11 and so on. These are odd, so the second reader is the one who leads
// into the pips.
bool NewsStation::HasPips(long long block) const {
    return block % kPipsEveryBlocks == kPipsEveryBlocks - 1;
}

// The seed shifts where the list begins: with seed 1, bar 40 is in block 2 and gives entry 3,
// "Weather".
std::string NewsStation::ProgrammeAt(long long bar) const {
    const auto block = static_cast<std::uint64_t>(bar / kBarsPerBlock);
    return kTopics[(block + Seed()) % std::size(kTopics)];
}

// Bars are expected from 0 up, as a negative one would give a negative place in the block. An
// ordinary block reads to bar 14 and stings in bar 15; a block with pips reads to bar 12 and has
// no sting.
void NewsStation::RenderBar(long long bar, std::span<float> mix) {
    const long long block = bar / kBarsPerBlock;
    const int inBlock = static_cast<int>(bar % kBarsPerBlock);
    const int lastRead = HasPips(block) ? kLastReadBarBeforePips : kLastReadBar;
    if (inBlock == 0) Jingle(mix);
    if (inBlock >= 2 && inBlock <= lastRead) Bed(bar, mix);
    // In bar 1 the voice waits for beat 2, a second in, so that the jingle's last chord can ring
    // out first.
    if (inBlock >= 1 && inBlock <= lastRead) Reading(bar, inBlock == 1 ? 2.0f : 0.0f, mix);
    if (HasPips(block) && inBlock > lastRead) Pips(inBlock - lastRead - 1, mix);
    if (!HasPips(block) && inBlock == kBarsPerBlock - 1) Sting(mix);
}

// Four brass notes climb a major chord half a beat apart, moving from left to right, and the full
// chord lands on beat 2.
void NewsStation::Jingle(std::span<float> mix) const {
    const int root = JingleRoot();
    const int climb[] = {0, 4, 7, 12};
    for (int i = 0; i < 4; ++i) {
        RadioSynth::Note n;
        n.start = FrameOfBeat(static_cast<float>(i) * 0.5f);
        n.heldSeconds = BeatSeconds() * 0.45f;
        n.hz = RadioSynth::Hz(static_cast<float>(root + climb[i]));
        n.pan = static_cast<float>(i) * 0.2f - 0.3f;
        RadioSynth::Brass(mix, n);
    }
    for (int note : {0, 7, 12, 16}) {
        RadioSynth::Note n;
        n.start = FrameOfBeat(2.0f);
        // Three beats from beat 2 run one beat into the next bar, so this needs the mix to reach
        // past the bar's end.
        n.heldSeconds = BeatSeconds() * 3.0f;
        n.hz = RadioSynth::Hz(static_cast<float>(root + note));
        n.velocity = 0.8f;
        RadioSynth::Brass(mix, n);
        // The same note is used again for the bell, an octave higher and softer.
        n.hz *= 2.0f;
        n.velocity = 0.5f;
        RadioSynth::Bell(mix, n);
    }
    RadioSynth::Tom(mix, 0, RadioSynth::Hz(static_cast<float>(root - 24)), 0.8f);
    RadioSynth::Tom(mix, FrameOfBeat(2.0f), RadioSynth::Hz(static_cast<float>(root - 17)), 1.0f);
}

void NewsStation::Sting(std::span<float> mix) const {
    const int root = JingleRoot();
    for (int i = 0; i < 2; ++i) {
        RadioSynth::Note n;
        n.start = FrameOfBeat(1.0f + static_cast<float>(i));
        n.heldSeconds = BeatSeconds();
        n.hz = RadioSynth::Hz(static_cast<float>(root + 12 + 7 * i));
        n.velocity = 0.7f;
        RadioSynth::Bell(mix, n);
    }
}

// Works out each pip's second within the whole signal and keeps those that fall in this bar. With
// 2 s bars, bar 0 has pips 0 and 1, bar 1 has 2 and 3, and bar 2 has 4 and the long one, 5.
void NewsStation::Pips(int barOfPips, std::span<float> mix) const {
    const float barSeconds = BarSeconds();
    for (int pip = 0; pip <= kShortPips; ++pip) {
        const float at = static_cast<float>(pip) - static_cast<float>(barOfPips) * barSeconds;
        if (at < 0.0f || at >= barSeconds) continue;
        RadioSynth::Pip(mix, RadioSynth::Frames(at),
                        pip < kShortPips ? kShortPipSeconds : kLongPipSeconds, 1.0f);
    }
}

// Ticks four times a beat, louder on the beat and swinging from side to side; steps 6 and 14 are a
// fifth higher.
void NewsStation::Bed(long long bar, std::span<float> mix) const {
    const int root = JingleRoot();
    for (int step = 0; step < kBeatsPerBar * 4; ++step) {
        RadioSynth::Note n;
        n.start = FrameOfBeat(static_cast<float>(step) * 0.25f);
        n.hz = RadioSynth::Hz(static_cast<float>(root + 12 + (step % 8 == 6 ? 7 : 0)));
        n.velocity = step % 4 == 0 ? 0.22f : 0.1f;
        n.pan = step % 2 == 0 ? -0.3f : 0.3f;
        RadioSynth::Marimba(mix, n);
    }
    // The drone starts in bars 2, 6, 10 and 14 of a block, each time as the one before runs out.
    // The one from bar 14 sounds on under the next block's jingle.
    if ((bar % kBarsPerBlock) % kDroneBars != 2) return;
    RadioSynth::Note drone;
    drone.heldSeconds = BarSeconds() * kDroneBars - 0.5f;
    drone.hz = RadioSynth::Hz(static_cast<float>(root - 12));
    drone.velocity = 0.35f;
    RadioSynth::Pad(mix, drone, 0.05f);
}

// Fills the bar with words of one to three syllables. The stream is seeded from the bar, so a bar
// sounds the same whenever it is rendered; adding, dropping or reordering a draw changes all the
// speech after it.
void NewsStation::Reading(long long bar, float fromBeat, std::span<float> mix) const {
    const Reader& reader = kReaders[(bar / kBarsPerBlock) % 2];
    Random::Stream draw(RadioSynth::Hash(Seed() ^ 0x7e75ull, static_cast<std::uint64_t>(bar)));
    // Speech stops 0.1 s before the bar's end, and the last syllable is cut short to fit.
    const float end = BarSeconds() - 0.1f;
    float at = fromBeat * BeatSeconds();
    while (at < end) {
        const int syllables = draw.Range(1, 4);
        for (int i = 0; i < syllables && at < end; ++i) {
            RadioSynth::Syllable s;
            s.start = RadioSynth::Frames(at);
            s.seconds = std::min(0.11f + 0.12f * draw.Value(), end - at);
            // The phrase falls from its start to the bar's end; a word's
            // first syllable carries the stress.
            const float pitch = reader.hz + reader.fall * (0.5f - at / BarSeconds());
            s.startHz = pitch * (i == 0 ? 1.12f : 1.0f);
            s.endHz = pitch * 0.96f;
            s.vowel = AnyVowel(draw);
            s.glideTo = AnyVowel(draw);
            s.consonant = AnyConsonant(draw);
            s.velocity = i == 0 ? 1.0f : 0.8f;
            s.seed = draw.NextBits();
            RadioSynth::Speak(mix, s);
            at += s.seconds;
        }
        // A short gap between words, now and then a breath.
        at += draw.Value() < 0.15f ? 0.35f : 0.03f + 0.05f * draw.Value();
    }
}
