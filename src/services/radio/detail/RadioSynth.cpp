/*
 * Synthesises the radio's instruments and its speaking voice, adding them to a buffer of
 * interleaved left and right samples. A sound first has its length cut to what the buffer holds,
 * then is computed frame by frame from running phases, filters and noise, shaped by an envelope
 * and added to what is already there. That state is made anew in each call, so a sound cannot be
 * continued by a second call, and whatever falls past the buffer's end is lost. Callers mix by
 * rendering one sound after another into the same buffer; nothing here limits the sum.
 */
#include "services/radio/detail/RadioSynth.h"

#include <algorithm>
#include <cmath>

namespace RadioSynth {
namespace {

constexpr float kRate = static_cast<float>(kSampleRate);
/// A release has died away after this many of its time constants.
constexpr float kReleaseSpans = 6.0f;

struct Gains {
    float left;
    float right;
};

/// Equal-power gains of a place from left (−1) to right (1).
Gains PanGains(float pan) {
    // The pan maps to an angle from 0 to a quarter turn: −1 gives (1, 0), 0 gives about 0.707 on
    // both sides, and 1 gives (0, 1). The squares add up to 1 throughout, so a sound keeps its
    // power as it moves.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kTau / 8.0f;
    return {std::cos(angle), std::sin(angle)};
}

void AddStereo(std::span<float> mix, std::size_t frame, float left, float right) {
    const std::size_t at = frame * 2;
    // A frame counts as two samples; one that would not fit whole is dropped.
    if (at + 1 >= mix.size()) return;
    mix[at] += left;
    mix[at + 1] += right;
}

void AddPlaced(std::span<float> mix, std::size_t frame, float value, Gains gains) {
    AddStereo(mix, frame, value * gains.left, value * gains.right);
}

/// Frames from `start` that a sound of `seconds` has in the mix.
std::size_t Length(std::span<float> mix, std::size_t start, float seconds) {
    // The test on `start` comes first because `frames - start` is unsigned and would wrap to a
    // huge count for a sound that begins past the end.
    const std::size_t frames = mix.size() / 2;
    return start >= frames ? 0 : std::min(Frames(seconds), frames - start);
}

/// Rises linearly over `attack`, holds until `held`, then dies away
/// exponentially with the time constant `release`.
float Envelope(float t, float attack, float held, float release) {
    // A note let go during its attack goes on rising while it dies away, so the level has no jump
    // at `held`. The instruments add kReleaseSpans time constants after `held`, by when the
    // release is down to e^−6, about 0.25 %.
    const float rise = attack > 0.0f ? std::min(t / attack, 1.0f) : 1.0f;
    return t <= held ? rise : rise * std::exp(-(t - held) / release);
}

float Seconds(std::size_t frame) {
    return static_cast<float>(frame) / kRate;
}

/// The step of a phase running from 0 to 1 once a period.
float Step(float hz) {
    return hz / kRate;
}

// One subtraction is enough only while the step is below 1, that is, for pitches below the sample
// rate.
void Advance(float& phase, float step) {
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
}

/// The correction that takes the alias out of a jump in a wave.
float PolyBlep(float phase, float step) {
    // The correction acts within one step on either side of the wrap, running from 0 up to 1
    // before it and from −1 back to 0 after it. Taken from the saw's fall from 1 to −1, it makes
    // both sides meet at 0 instead of jumping; elsewhere it is 0.
    if (phase < step) {
        const float x = phase / step;
        return x + x - x * x - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float x = (phase - 1.0f) / step;
        return x * x + x + x + 1.0f;
    }
    return 0.0f;
}

float Saw(float phase, float step) {
    return 2.0f * phase - 1.0f - PolyBlep(phase, step);
}

// The square jumps up at phase 0 and down at 0.5, so it needs two corrections. `half` is the phase
// shifted by half a period, which puts the second one on the downward jump, with the opposite
// sign.
float Square(float phase, float step) {
    const float half = phase + 0.5f >= 1.0f ? phase - 0.5f : phase + 0.5f;
    return (phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase, step) - PolyBlep(half, step);
}

float Sine(float phase) {
    return std::sin(kTau * phase);
}

struct Formants {
    float f1, f2, f3;
};

// The centres, in Hz, of the three resonances that Speak tunes its band filters to.
Formants FormantsOf(Vowel vowel) {
    switch (vowel) {
        case Vowel::A:
            return {730, 1090, 2440};
        case Vowel::E:
            return {530, 1840, 2480};
        case Vowel::I:
            return {300, 2200, 2950};
        case Vowel::O:
            return {570, 840, 2410};
        case Vowel::U:
            return {320, 870, 2240};
        case Vowel::Schwa:
            return {500, 1500, 2500};
    }
    return {500, 1500, 2500};
}

Formants Between(const Formants& a, const Formants& b, float x) {
    // Smoothstep makes the glide leave and arrive gently: a quarter of the way along, s is only
    // about 0.16. `x` is not clamped here and must lie in 0…1.
    const float s = x * x * (3.0f - 2.0f * x);
    return {a.f1 + (b.f1 - a.f1) * s, a.f2 + (b.f2 - a.f2) * s, a.f3 + (b.f3 - a.f3) * s};
}

/// Noise through a band, shaped by a short envelope: the consonants.
void Breath(std::span<float> mix, std::size_t start, float seconds, float hz, float q, float gain,
            std::uint32_t seed) {
    const std::size_t n = Length(mix, start, seconds);
    Noise noise(seed);
    Biquad band = Biquad::BandPass(hz, q);
    for (std::size_t i = 0; i < n; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(n);
        // Rises over the first sixth and falls to nothing by the end. `n` is the length after
        // cutting, so a consonant that meets the end of the mix is squeezed into the room left.
        const float envelope = std::min(x * 6.0f, 1.0f) * (1.0f - x);
        const float v = band(noise()) * envelope * gain;
        AddStereo(mix, start + i, v, v);
    }
}

/// Seconds of the consonant before the vowel, with its band.
struct ConsonantShape {
    float seconds;
    float hz;
    float q;
    float gain;
};

ConsonantShape ShapeOf(Consonant consonant) {
    switch (consonant) {
        case Consonant::Hiss:
            return {0.075f, 5600.0f, 2.0f, 0.5f};
        case Consonant::Hush:
            return {0.08f, 2800.0f, 1.6f, 0.45f};
        case Consonant::Stop:
            return {0.018f, 1500.0f, 0.7f, 0.9f};
        case Consonant::Hum:
            // The hum has no noise of its own: its gain of 0 makes Speak skip Breath, and its 0.05
            // s become the closed start of the voiced part.
            return {0.05f, 0.0f, 0.0f, 0.0f};
        case Consonant::None:
            break;
    }
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

}  // namespace

float Hz(float midiNote) {
    // Note 69 is 440 Hz and 12 notes double it, so 81 gives 880 and 57 gives 220. Fractions of a
    // note work too.
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

std::size_t Frames(float seconds) {
    // Negative times count as 0, since converting a negative float to an unsigned type is
    // undefined; fractions of a frame are dropped.
    return static_cast<std::size_t>(std::max(seconds, 0.0f) * kRate);
}

std::uint64_t Hash(std::uint64_t a, std::uint64_t b) {
    // The steps after the sum are the finaliser of SplitMix64, in which no two inputs share a
    // result, so for one `a` different `b` give different numbers. Songs and noise are drawn from
    // these values, so another constant here would change the stations' music.
    std::uint64_t z = a * 0x9E3779B97F4A7C15ull + b + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// --- filters -------------------------------------------------------------------

namespace {
struct Coefficients {
    float cosW, alpha;
};
Coefficients Of(float hz, float q) {
    // The frequency is held below half the sample rate, where the filter formulas stop working,
    // and `q` above zero, as it is a divisor. Callers may thus ask for a cut-off at a multiple of
    // a high note.
    const float w = kTau * std::clamp(hz, 10.0f, kRate * 0.45f) / kRate;
    return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.05f))};
}
}  // namespace

// Dividing by `a0` once here spares the per-sample step that division. `a0` is 1 + alpha in the
// three designs below and alpha is positive, so it is never zero.
Biquad Biquad::Normalised(float b0, float b1, float b2, float a0, float a1, float a2) {
    Biquad f;
    f.b0_ = b0 / a0;
    f.b1_ = b1 / a0;
    f.b2_ = b2 / a0;
    f.a1_ = a1 / a0;
    f.a2_ = a2 / a0;
    return f;
}

Biquad Biquad::LowPass(float hz, float q) {
    const Coefficients c = Of(hz, q);
    const float b = 1.0f - c.cosW;
    return Normalised(b * 0.5f, b, b * 0.5f, 1.0f + c.alpha, -2.0f * c.cosW, 1.0f - c.alpha);
}

Biquad Biquad::HighPass(float hz, float q) {
    const Coefficients c = Of(hz, q);
    const float b = 1.0f + c.cosW;
    return Normalised(b * 0.5f, -b, b * 0.5f, 1.0f + c.alpha, -2.0f * c.cosW, 1.0f - c.alpha);
}

Biquad Biquad::BandPass(float hz, float q) {
    const Coefficients c = Of(hz, q);
    // The gain at the centre is 1 whatever `q` is; a higher `q` only narrows the band.
    return Normalised(c.alpha, 0.0f, -c.alpha, 1.0f + c.alpha, -2.0f * c.cosW, 1.0f - c.alpha);
}

float Biquad::operator()(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values must be moved on before the newer ones overwrite them.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// Copies the coefficients and leaves the past samples alone, so a filter can sweep in the middle
// of a note. Assigning a whole new filter would clear that history and could click.
void Biquad::Retune(const Biquad& other) {
    b0_ = other.b0_;
    b1_ = other.b1_;
    b2_ = other.b2_;
    a1_ = other.a1_;
    a2_ = other.a2_;
}

float Noise::operator()() {
    // A xorshift generator: a state of zero would stay zero, so it has to start from another
    // value. The top 24 bits fit a float exactly and are scaled to −1 up to just under 1.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

// --- instruments -----------------------------------------------------------------

void Pad(std::span<float> mix, const Note& note, float brightness) {
    constexpr float kAttack = 0.9f;
    constexpr float kRelease = 0.5f;
    constexpr float kLevel = 0.075f;
    constexpr float kDetuneCents[3] = {-9.0f, 0.0f, 8.0f};
    const std::size_t n = Length(mix, note.start, note.heldSeconds + kRelease * kReleaseSpans);
    // The three saws start at different points of their period so that their jumps do not fall
    // together at the start of the note.
    float phase[3] = {0.0f, 0.31f, 0.67f};
    float step[3];
    for (int k = 0; k < 3; ++k)
        step[k] = Step(note.hz * std::pow(2.0f, kDetuneCents[k] / 1200.0f));
    // The cut-off follows the pitch, from 2 to 7 times it: a 220 Hz note at brightness 0.5 is cut
    // at 990 Hz.
    const float cutoff = note.hz * (2.0f + 5.0f * std::clamp(brightness, 0.0f, 1.0f));
    Biquad left = Biquad::LowPass(cutoff, 0.7f), right = left;
    // Equal power, then back to full level in the middle.
    const Gains gains = PanGains(note.pan);
    // In the centre PanGains gives about 0.707 a side, and the square root of 2 brings that back
    // to 1.
    const float width = std::sqrt(2.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const float s0 = Saw(phase[0], step[0]), s1 = Saw(phase[1], step[1]),
                    s2 = Saw(phase[2], step[2]);
        for (int k = 0; k < 3; ++k)
            Advance(phase[k], step[k]);
        const float level = Envelope(Seconds(i), kAttack, note.heldSeconds, kRelease) *
                            note.velocity * kLevel * width;
        // The flat saw goes to the left, the sharp one to the right and the one in tune to both,
        // which makes the pad wide. Each side needs a filter of its own, since a filter remembers
        // its past samples.
        AddStereo(mix, note.start + i, left(s0 + 0.6f * s1) * level * gains.left,
                  right(s2 + 0.6f * s1) * level * gains.right);
    }
}

namespace {
/// Both sides at full level: the drums and the bass stand in the middle.
constexpr Gains kCentre{1.0f, 1.0f};

/// Adds `seconds` of the sound `sample` makes from `start` (it is asked for
/// each frame in turn, with the seconds since its start), placed by `gains`.
template <class Sample>
void Sound(std::span<float> mix, std::size_t start, float seconds, Gains gains, Sample&& sample) {
    const std::size_t n = Length(mix, start, seconds);
    for (std::size_t i = 0; i < n; ++i)
        AddPlaced(mix, start + i, sample(Seconds(i)), gains);
}

/// Rises over `attack`, then dies away with the time constant `decay`.
float Strike(float t, float attack, float decay) {
    return std::min(t / attack, 1.0f) * std::exp(-t / decay);
}

/// A partial `ratio` times a phase's frequency.
float Partial(float phase, float ratio) {
    // `ratio` must be a whole number, because the phase wraps at 1 and any other ratio would jump
    // at each wrap. Phase 0.6 at ratio 2 gives 1.2, hence 0.2.
    return Sine(std::fmod(phase * ratio, 1.0f));
}
}  // namespace

void Bell(std::span<float> mix, const Note& note) {
    constexpr float kDecay = 1.1f;
    constexpr float kRelease = 0.3f;
    constexpr float kIndex = 1.6f;
    constexpr float kIndexDecay = 0.22f;
    constexpr float kRatio = 2.0f;
    constexpr float kLevel = 0.3f;
    float carrier = 0.0f, modulator = 0.0f;
    Sound(mix, note.start, note.heldSeconds + kRelease * kReleaseSpans, PanGains(note.pan),
          [&](float t) {
              // The modulator, an octave above, bends the carrier's phase. Its strength falls from
              // 1.6 to about 0.59 in 0.22 s, so the bright strike turns into a nearly pure tone
              // while the note itself fades more slowly.
              const float index = kIndex * std::exp(-t / kIndexDecay);
              const float v = std::sin(kTau * carrier + index * Sine(modulator));
              Advance(carrier, Step(note.hz));
              Advance(modulator, Step(note.hz * kRatio));
              return v * Envelope(t, 0.004f, note.heldSeconds, kRelease) * std::exp(-t / kDecay) *
                     note.velocity * kLevel;
          });
}

void SubBass(std::span<float> mix, const Note& note) {
    constexpr float kRelease = 0.12f;
    constexpr float kLevel = 0.2f;
    float phase = 0.0f, octave = 0.0f;
    Sound(mix, note.start, note.heldSeconds + kRelease * kReleaseSpans, kCentre, [&](float t) {
        // The octave runs on a phase of its own at twice the pitch and a quarter of the strength.
        const float v = Sine(phase) + 0.25f * Sine(octave);
        Advance(phase, Step(note.hz));
        Advance(octave, Step(note.hz * 2.0f));
        return v * Envelope(t, 0.03f, note.heldSeconds, kRelease) * note.velocity * kLevel;
    });
}

void PluckBass(std::span<float> mix, const Note& note) {
    constexpr float kRelease = 0.05f;
    constexpr float kLevel = 0.3f;
    constexpr float kFilterDecay = 0.09f;
    constexpr int kRetuneFrames = 32;
    float phase = 0.0f;
    // Counts frames so the filter is worked out anew only every 32, as its sines and exponentials
    // are costly per sample. Frame 0 already retunes it, so the 2000 Hz given below is never
    // heard.
    int frame = 0;
    const float step = Step(note.hz);
    Biquad filter = Biquad::LowPass(2000.0f, 1.2f);
    Sound(mix, note.start, note.heldSeconds + kRelease * kReleaseSpans, kCentre, [&](float t) {
        // The filter snaps shut: its cut-off falls from about 2 kHz.
        if (frame++ % kRetuneFrames == 0)
            filter.Retune(Biquad::LowPass(180.0f + 1800.0f * std::exp(-t / kFilterDecay), 1.2f));
        const float v = filter(0.6f * Saw(phase, step) + 0.4f * Square(phase, step));
        Advance(phase, step);
        return v * Envelope(t, 0.003f, note.heldSeconds, kRelease) * note.velocity * kLevel;
    });
}

void Lead(std::span<float> mix, const Note& note) {
    constexpr float kRelease = 0.06f;
    constexpr float kLevel = 0.12f;
    constexpr float kVibratoHz = 5.5f;
    constexpr float kVibratoDepth = 0.006f;
    constexpr float kVibratoDelay = 0.15f;
    Biquad filter = Biquad::LowPass(3400.0f, 0.8f);
    float phase = 0.0f, vibrato = 0.0f;
    Sound(mix, note.start, note.heldSeconds + kRelease * kReleaseSpans, PanGains(note.pan),
          [&](float t) {
              // The vibrato begins 0.15 s into the note and is full at 0.35 s, so short notes stay
              // almost straight. At full depth a 440 Hz note swings by about 2.6 Hz either way.
              const float depth =
                  kVibratoDepth * std::clamp((t - kVibratoDelay) / 0.2f, 0.0f, 1.0f);
              const float step = Step(note.hz * (1.0f + depth * Sine(vibrato)));
              const float v = filter(0.55f * Square(phase, step) + 0.45f * Saw(phase, step));
              Advance(phase, step);
              Advance(vibrato, Step(kVibratoHz));
              return v * Envelope(t, 0.008f, note.heldSeconds, kRelease) * note.velocity * kLevel;
          });
}

void Stab(std::span<float> mix, const Note& note) {
    constexpr float kDecay = 0.16f;
    constexpr float kLevel = 0.1f;
    float phase = 0.0f;
    // The stab takes its length from its decay alone, 0.96 s, and ignores the note's
    // `heldSeconds`.
    Sound(mix, note.start, kDecay * kReleaseSpans, PanGains(note.pan), [&](float t) {
        const float v = Sine(phase) + 0.5f * Partial(phase, 2.0f) + 0.25f * Partial(phase, 3.0f);
        Advance(phase, Step(note.hz));
        return v * Strike(t, 0.004f, kDecay) * note.velocity * kLevel;
    });
}

void Brass(std::span<float> mix, const Note& note) {
    constexpr float kRelease = 0.12f;
    constexpr float kLevel = 0.14f;
    constexpr float kOpenSeconds = 0.12f;
    constexpr int kRetuneFrames = 32;
    float phase[2] = {0.0f, 0.5f};
    // The second saw is 0.4 % sharp, so the two drift in and out of step: at 220 Hz they beat a
    // little under once a second.
    const float step[2] = {Step(note.hz), Step(note.hz * 1.004f)};
    Biquad filter = Biquad::LowPass(note.hz, 0.9f);
    int frame = 0;
    Sound(mix, note.start, note.heldSeconds + kRelease * kReleaseSpans, PanGains(note.pan),
          [&](float t) {
              if (frame++ % kRetuneFrames == 0) {
                  const float open = std::min(t / kOpenSeconds, 1.0f);
                  // The filter opens from 1.5 to 6 times the pitch over 0.12 s, 330 to 1320 Hz for
                  // a 220 Hz note, which gives the swelling start.
                  filter.Retune(Biquad::LowPass(note.hz * (1.5f + 4.5f * open), 0.9f));
              }
              const float v = filter(Saw(phase[0], step[0]) + Saw(phase[1], step[1]));
              Advance(phase[0], step[0]);
              Advance(phase[1], step[1]);
              return v * Envelope(t, 0.03f, note.heldSeconds, kRelease) * note.velocity * kLevel;
          });
}

void Marimba(std::span<float> mix, const Note& note) {
    constexpr float kDecay = 0.22f;
    constexpr float kLevel = 0.2f;
    float phase = 0.0f;
    Sound(mix, note.start, kDecay * kReleaseSpans, PanGains(note.pan), [&](float t) {
        // The partial two octaves up dies away within about 0.05 s and leaves the plain tone, so
        // it is heard as the knock of the mallet. The note's `heldSeconds` plays no part.
        const float v = Sine(phase) * std::exp(-t / kDecay) +
                        0.3f * Partial(phase, 4.0f) * std::exp(-t / 0.05f);
        Advance(phase, Step(note.hz));
        return v * std::min(t / 0.002f, 1.0f) * note.velocity * kLevel;
    });
}

void Pip(std::span<float> mix, std::size_t start, float seconds, float velocity) {
    constexpr float kHz = 1000.0f;
    constexpr float kRamp = 0.005f;
    constexpr float kLevel = 0.3f;
    float phase = 0.0f;
    Sound(mix, start, seconds, kCentre, [&](float t) {
        // The smallest of rise, fall and 1 lets the pip start and end at zero without a click. One
        // shorter than 0.01 s does not reach full level.
        const float v = Sine(phase) * std::min({t / kRamp, (seconds - t) / kRamp, 1.0f});
        Advance(phase, Step(kHz));
        return v * velocity * kLevel;
    });
}

void Kick(std::span<float> mix, std::size_t start, float velocity) {
    constexpr float kDecay = 0.25f;
    constexpr float kSweep = 0.035f;
    constexpr float kLevel = 0.6f;
    float phase = 0.0f;
    // Half the usual tail, three time constants or 0.75 s. That is longer than a beat at 122 beats
    // a minute, so one kick still sounds under the next.
    Sound(mix, start, kDecay * kReleaseSpans * 0.5f, kCentre, [&](float t) {
        const float v = Sine(phase) * Strike(t, 0.001f, kDecay);
        // The skin's pitch falls from about 160 Hz to 48.
        Advance(phase, Step(48.0f + 110.0f * std::exp(-t / kSweep)));
        return v * velocity * kLevel;
    });
}

void Tom(std::span<float> mix, std::size_t start, float hz, float velocity) {
    constexpr float kDecay = 0.45f;
    constexpr float kLevel = 0.45f;
    float phase = 0.0f;
    Sound(mix, start, kDecay * kReleaseSpans, kCentre, [&](float t) {
        const float v = Sine(phase) * Strike(t, 0.002f, kDecay);
        // The pitch starts 30 % high and settles with a time constant of 0.05 s: a 100 Hz tom
        // begins at 130.
        Advance(phase, Step(hz * (1.0f + 0.3f * std::exp(-t / 0.05f))));
        return v * velocity * kLevel;
    });
}

void Snare(std::span<float> mix, std::size_t start, float velocity, std::uint32_t seed) {
    constexpr float kDecay = 0.11f;
    constexpr float kLevel = 0.32f;
    Noise noise(seed);
    Biquad band = Biquad::BandPass(1900.0f, 0.7f);
    float phase = 0.0f;
    Sound(mix, start, kDecay * kReleaseSpans * 0.6f, kCentre, [&](float t) {
        // Band-passed noise makes the rattle and a 185 Hz tone the drum's body; the tone fades
        // more than twice as fast, leaving the noise at the end.
        const float v = 1.6f * band(noise()) * std::exp(-t / kDecay) +
                        0.6f * Sine(phase) * std::exp(-t / 0.045f);
        Advance(phase, Step(185.0f));
        return v * velocity * kLevel;
    });
}

void Clap(std::span<float> mix, std::size_t start, float velocity, std::uint32_t seed) {
    constexpr float kBurstGap = 0.011f;
    constexpr float kTail = 0.09f;
    constexpr float kLevel = 0.3f;
    Noise noise(seed);
    Biquad band = Biquad::BandPass(1300.0f, 1.1f);
    // Three hands a moment apart, then the room.
    Sound(mix, start, kTail * kReleaseSpans * 0.6f, {0.9f, 1.0f}, [&](float t) {
        // The remainder restarts the burst at 0, 0.011 and 0.022 s, and each has fallen to about 6
        // % when the next begins. From 0.033 s the tail takes over at full level.
        const float burst = std::exp(-std::fmod(t, kBurstGap) / 0.004f);
        const float shape =
            t < 3.0f * kBurstGap ? burst : std::exp(-(t - 3.0f * kBurstGap) / kTail);
        return 2.0f * band(noise()) * shape * velocity * kLevel;
    });
}

void HiHat(std::span<float> mix, std::size_t start, float velocity, bool open, std::uint32_t seed) {
    constexpr float kClosed = 0.03f;
    constexpr float kOpen = 0.16f;
    constexpr float kLevel = 0.12f;
    const float decay = open ? kOpen : kClosed;
    Noise noise(seed);
    Biquad high = Biquad::HighPass(7000.0f, 0.7f);
    // The decay sets the length too: 0.18 s closed and 0.96 s open. A later closed hit does not
    // cut an open one short, since both are simply added.
    Sound(mix, start, decay * kReleaseSpans, PanGains(0.3f),
          [&](float t) { return high(noise()) * std::exp(-t / decay) * velocity * kLevel; });
}

// --- the newsreader ----------------------------------------------------------------

void Speak(std::span<float> mix, const Syllable& s) {
    constexpr float kLevel = 0.9f;
    constexpr float kAttack = 0.012f;
    constexpr float kFall = 0.035f;
    constexpr float kBreathiness = 0.04f;
    constexpr std::size_t kRetuneFrames = 64;
    const ConsonantShape consonant = ShapeOf(s.consonant);
    if (consonant.gain > 0.0f)
        Breath(mix, s.start, consonant.seconds, consonant.hz, consonant.q,
               consonant.gain * s.velocity, s.seed);
    const bool hum = s.consonant == Consonant::Hum;
    // A hum is voiced from the start; after any other consonant the voice waits until the noise is
    // over. A Hiss in a syllable of 0.2 s leaves 0.125 s for the vowel.
    const float voicedFrom = hum ? 0.0f : consonant.seconds;
    // At least 0.02 s of voice remains, which keeps the divisions by `voiced` below valid. A
    // syllable hardly longer than its consonant therefore runs over its time: 0.08 s of Hush in
    // 0.09 s ends at 0.1.
    const float voiced = std::max(s.seconds - voicedFrom, 0.02f);
    const std::size_t start = s.start + Frames(voicedFrom);
    const std::size_t n = Length(mix, start, voiced);
    const Formants from = hum ? Formants{250, 1200, 2400} : FormantsOf(s.vowel);
    const Formants vowel = FormantsOf(s.vowel), to = FormantsOf(s.glideTo);
    Biquad f1 = Biquad::BandPass(from.f1, 6.0f), f2 = Biquad::BandPass(from.f2, 12.0f),
           f3 = Biquad::BandPass(from.f3, 16.0f);
    Noise noise(s.seed ^ 0x5bd1e995u);
    float phase = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = Seconds(i);
        const float x = t / voiced;
        if (i % kRetuneFrames == 0) {
            // The share of the voiced time spent on the hum: 0.05 s of 0.2 s is 0.25, and the
            // glide between the vowels then fills the rest. If the hum takes it all, `x` stays
            // below `humEnd` and the division by 1 − humEnd is not reached.
            const float humEnd = hum ? consonant.seconds / voiced : 0.0f;
            const Formants now =
                x < humEnd ? from : Between(vowel, to, (x - humEnd) / (1 - humEnd));
            f1.Retune(Biquad::BandPass(now.f1, 6.0f));
            f2.Retune(Biquad::BandPass(now.f2, 12.0f));
            f3.Retune(Biquad::BandPass(now.f3, 16.0f));
        }
        // The pitch slides in a straight line over the voiced part, so the step is worked out for
        // every frame.
        const float step = Step(s.startHz + (s.endHz - s.startHz) * x);
        const float source = Saw(phase, step) + kBreathiness * noise();
        Advance(phase, step);
        // The three bands work side by side on one buzzing source, the higher ones weaker, and
        // together they form the vowel.
        const float v = f1(source) + 0.6f * f2(source) + 0.3f * f3(source);
        const float level =
            std::min({t / kAttack, (voiced - t) / kFall, 1.0f}) * s.velocity * kLevel;
        AddStereo(mix, start + i, v * level, v * level);
    }
}

}  // namespace RadioSynth
