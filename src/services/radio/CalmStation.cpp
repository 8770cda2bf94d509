/*
 * Makes the station's bars on top of GeneratedStation, which calls RenderBar and then Master for
 * each bar. The notes come from random streams seeded by the station's seed and a song or bar
 * number, so a bar can be written without those before it. The echo in Master is the exception:
 * its lines carry sound from bar to bar, so the bars must pass through it in order.
 */
#include "services/radio/CalmStation.h"

#include <cmath>

#include "platform/runtime/Random.h"
#include "services/radio/detail/Harmony.h"
#include "services/radio/detail/RadioSynth.h"

namespace {
/// The station's loudness against the others'.
constexpr float kLevel = 1.0f;
/// Seconds the notes of a bar ring into the next ones: a chord's two bars
/// and the pad's release.
constexpr float kTailSeconds = 8.0f;
/// The echo: its delay in beats, how much comes back each time, and how
/// much of it is heard.
constexpr float kEchoBeats = 0.75f;
// Must stay below 1 for the echo to die away: successive returns carry 0.38, 0.144, 0.055 of the
// sound.
constexpr float kEchoFeedback = 0.38f;
constexpr float kEchoMix = 0.32f;
/// The piano's notes per beat.
constexpr int kPianoSteps = 2;
}  // namespace

// One ringing bar is asked for (2 - 1), so tuning in at bar 5 also makes bar 4, where the chord
// still sounding was struck. The echo lines are as long as their delays: at 72 beats a minute,
// 0.625 s on the left and 0.9375 s on the right.
CalmStation::CalmStation(std::uint64_t seed, long long firstBar)
    : GeneratedStation(seed,
                       {kBeatsPerMinute, kBeatsPerBar, kTailSeconds, kBarsPerChord - 1, kLevel},
                       firstBar) {
    echoLeft_.assign(FrameOfBeat(kEchoBeats), 0.0f);
    echoRight_.assign(FrameOfBeat(kEchoBeats * 1.5f), 0.0f);
}

// The draws come from one stream, so their order is part of the result: a draw added in between
// changes what follows it in existing songs. Range leaves out its upper end, so the root lies
// between 48 and 55, and one song in three on average is minor.
CalmStation::Song CalmStation::SongOf(long long song) const {
    Random::Stream draw(RadioSynth::Hash(Seed(), static_cast<std::uint64_t>(song)));
    Song s;
    s.root = 48 + draw.Range(0, 8);
    s.minor = draw.Range(0, 3) == 0;
    s.progression = draw.Range(0, Harmony::ProgressionCount(s.minor));
    s.brightness = 0.15f + 0.35f * draw.Value();
    s.busy = 0.35f + 0.35f * draw.Value();
    return s;
}

std::string CalmStation::ProgrammeAt(long long bar) const {
    const auto song = static_cast<std::uint64_t>(bar / kBarsPerSong);
    return Harmony::SongName(RadioSynth::Hash(Seed() ^ 0xca1full, song));
}

void CalmStation::RenderBar(long long bar, std::span<float> mix) {
    const Song song = SongOf(bar / kBarsPerSong);
    if (bar % kBarsPerChord == 0) Chords(song, bar, mix);
    Piano(song, bar, mix);
}

void CalmStation::Chords(const Song& song, long long bar, std::span<float> mix) const {
    const int inSong = static_cast<int>(bar % kBarsPerSong);
    // A chord lasts two bars and the four chords take eight, so a song goes round its progression
    // twice: bar 9 of a song gives 9 / 2 = 4, which wraps to chord 0.
    const Harmony::Chord& chord =
        Harmony::ProgressionOf(song.minor, song.progression)[(inSong / kBarsPerChord) % 4];
    // Let go 0.2 s before the next chord is struck: two bars last about 6.67 s, the notes are held
    // for 6.47 s.
    const float held = BarSeconds() * static_cast<float>(kBarsPerChord) - 0.2f;
    const std::array<int, 4> notes = Harmony::Notes(chord);
    const float pans[4] = {-0.5f, 0.2f, -0.15f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        RadioSynth::Note n;
        n.heldSeconds = held;
        n.hz = RadioSynth::Hz(static_cast<float>(song.root + notes[static_cast<std::size_t>(i)]));
        n.velocity = 0.75f;
        n.pan = pans[i];
        RadioSynth::Pad(mix, n, song.brightness);
    }
    RadioSynth::Note bass;
    bass.heldSeconds = held;
    // Folds the chord's offset into one octave, then drops it below the root: an offset of 14
    // becomes 2, then -10.
    bass.hz = RadioSynth::Hz(static_cast<float>(song.root + chord.offset % 12 - 12));
    bass.velocity = 0.8f;
    RadioSynth::SubBass(mix, bass);
}

void CalmStation::Piano(const Song& song, long long bar, std::span<float> mix) const {
    const int inSong = static_cast<int>(bar % kBarsPerSong);
    // The first and the last bar of a song leave the piano out: a breath between songs.
    if (inSong == 0 || inSong == kBarsPerSong - 1) return;
    const Harmony::Chord& chord =
        Harmony::ProgressionOf(song.minor, song.progression)[(inSong / kBarsPerChord) % 4];
    const std::array<int, 4> notes = Harmony::Notes(chord);
    Random::Stream draw(RadioSynth::Hash(Seed() ^ 0x9e11ull, static_cast<std::uint64_t>(bar)));
    for (int step = 0; step < kBeatsPerBar * kPianoSteps; ++step) {
        // With busy between 0.35 and 0.7, about three to six of a bar's eight steps sound.
        if (draw.Value() >= song.busy) continue;
        RadioSynth::Note n;
        n.start = FrameOfBeat(static_cast<float>(step) / kPianoSteps);
        n.heldSeconds = BeatSeconds() * (0.5f + draw.Value());
        const int note = notes[static_cast<std::size_t>(draw.Range(0, 4))] + 12 * draw.Range(1, 3);
        n.hz = RadioSynth::Hz(static_cast<float>(song.root + note));
        n.velocity = 0.35f + 0.35f * draw.Value();
        n.pan = draw.Value() * 1.2f - 0.6f;
        RadioSynth::Bell(mix, n);
    }
}

void CalmStation::Master(std::span<float> frames) {
    for (std::size_t i = 0; i + 1 < frames.size(); i += 2) {
        float& left = echoLeft_[echoAt_ % echoLeft_.size()];
        float& right = echoRight_[echoAt_ % echoRight_.size()];
        // left and right refer to the slots overwritten below, so the old sound has to be copied
        // out first.
        const float heardLeft = left, heardRight = right;
        // Each side's echo feeds the other's: the sound walks across.
        left = frames[i] + heardRight * kEchoFeedback;
        right = frames[i + 1] + heardLeft * kEchoFeedback;
        frames[i] += heardLeft * kEchoMix;
        frames[i + 1] += heardRight * kEchoMix;
        ++echoAt_;
    }
    // Runs last so that the level and the soft clip also cover the echo added above.
    GeneratedStation::Master(frames);
}
