/*
 * Builds each sound as a vector of floats and hands it over as a finished clip. The recipes share
 * one shape: Silence allots the samples, a loop turns each index into seconds with At and sums
 * sines, noise and envelopes, and Make scales the result and wraps it. Noise and LowPass carry
 * state from sample to sample, so each recipe has its own instances and fills its samples in
 * order. Noise-based loops pass through CrossfadeSeam before Make, which shortens them.
 */
#include "platform/audio/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace {
constexpr float kTau = 6.28318530718f;
constexpr float kRate = static_cast<float>(ClipSynthesizer::kSampleRate);

using Samples = std::vector<float>;

/// Noise that is the same on every run (xorshift).
class Noise {
public:
    // Xorshift never leaves zero, so a zero seed would give a constant -1; it becomes 1 instead.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The top 24 bits fit a float exactly: 0 to 16777215 divided by 8388608, less 1, gives -1
        // up to just under 1.
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

/// One-pole low-pass with its cut-off in hertz.
class LowPass {
public:
    // The share of the gap to the input closed on each sample: 900 Hz gives 1 - exp(-0.256), about
    // 0.23. A lower cut-off gives a smaller share, so noise comes out slower and also quieter.
    explicit LowPass(float hertz) : a_(1.0f - std::exp(-kTau * hertz / kRate)) {}
    float operator()(float x) { return y_ += a_ * (x - y_); }

private:
    float a_;
    float y_ = 0.0f;
};

Samples Silence(float seconds) {
    return Samples(static_cast<std::size_t>(seconds * kRate), 0.0f);
}
float At(std::size_t i) {
    return static_cast<float>(i) / kRate;
}

/// Attack, then exponential decay.
float Envelope(float t, float attack, float decay) {
    // Needs t of zero or more: a negative t would give a negative level, so recipes test for a
    // later sound's start before they call this.
    if (t < attack) return t / attack;
    // Carries on from 1 where the attack ends and falls to about 0.37 of its level with every
    // further `decay` seconds.
    return std::exp(-(t - attack) / decay);
}

/// Makes a noise-based loop seamless: its end fades into its start.
void CrossfadeSeam(Samples& s, float seconds) {
    // At most half the clip, so the head that is cut off and the tail that is blended cannot
    // overlap.
    const std::size_t n = std::min(s.size() / 2, static_cast<std::size_t>(seconds * kRate));
    Samples head(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // The weight runs from all tail at i = 0 to nearly all head at i = n - 1, so the last
        // sample leads on to the one that followed the head.
        s[s.size() - n + i] = s[s.size() - n + i] * (1.0f - t) + head[i] * t;
    }
    // The head now sounds in the tail, so the clip has to start right after it. That costs n
    // samples: 3.2 s with a 0.2 s seam loops every 3.0 s.
    s.erase(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

void Normalize(Samples& s, float peak) {
    float top = 0.0f;
    for (float v : s)
        top = std::max(top, std::abs(v));
    // A silent or empty clip has no peak to scale by; going on would divide by zero.
    if (top <= 0.0f) return;
    for (float& v : s)
        v *= peak / top;
}

std::shared_ptr<const AudioClip> Make(const char* name, Samples s, float peak) {
    // Because of this step the gains inside a recipe set only the balance of its parts; `peak`
    // alone decides the loudest sample.
    Normalize(s, peak);
    return AudioClip::Create(name, std::move(s), ClipSynthesizer::kSampleRate);
}

float HornTone(float t) {
    // Two reedy tones a third apart, whole periods per second.
    float v = 0.0f;
    // With whole hertz here the harmonics 1, 3 and 5 also close a period at 1 s, which is why the
    // looping Horn needs no cross-fade. A fractional frequency would break that.
    for (float f : {370.0f, 466.0f}) {
        for (int h = 1; h <= 5; h += 2)
            v += std::sin(kTau * f * static_cast<float>(h) * t) / static_cast<float>(h);
    }
    return v;
}
}  // namespace

std::shared_ptr<const AudioClip> ClipSynthesizer::EngineHum() {
    Samples s = Silence(1.0f);
    Noise noise(5);
    LowPass rumble(180.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = At(i);
        float v = 0.6f * std::sin(kTau * 40.0f * t) + 0.35f * std::sin(kTau * 80.0f * t) +
                  0.2f * std::sin(kTau * 120.0f * t + 0.5f) + 0.1f * std::sin(kTau * 200.0f * t);
        // The tones swell between 0.6 and 1.0 of their level; the noise is added afterwards and
        // stays steady.
        v *= 0.8f + 0.2f * std::sin(kTau * 8.0f * t);
        s[i] = v + 0.5f * rumble(noise.Next());
    }
    // The loop shrinks to about 0.95 s, which still holds whole periods of the tones (38 at 40 Hz,
    // 76 at 80, 114 at 120, 190 at 200), so head and tail blend in phase.
    CrossfadeSeam(s, 0.05f);
    return Make("EngineHum", std::move(s), 0.6f);
}

std::shared_ptr<const AudioClip> ClipSynthesizer::EngineLoad() {
    // A diesel pulling: 40 firing knocks a second (the hum's fundamental, so
    // both follow the same pitch), each a short burst of rough noise over
    // the harmonics, with the exhaust's roar beneath.
    Samples s = Silence(1.0f);
    Noise noise(17);
    LowPass knock(900.0f), roar(300.0f);
    constexpr float kFiring = 40.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = At(i);
        const float phase = std::fmod(t * kFiring, 1.0f);
        // Phase runs from 0 to 1 in each 25 ms, so the pulse starts at 1 and is down to about 0.01
        // halfway: each knock dies away before the next.
        const float pulse = std::exp(-phase * 9.0f);
        const float tone = 0.5f * std::sin(kTau * kFiring * t) +
                           0.4f * std::sin(kTau * 2.0f * kFiring * t + 0.3f) +
                           0.3f * std::sin(kTau * 3.0f * kFiring * t + 1.1f) +
                           0.15f * std::sin(kTau * 5.0f * kFiring * t);
        // Between knocks the tones keep 0.45 of their level and the roar carries on, while the
        // knock's noise fades out with the pulse.
        s[i] = tone * (0.45f + 0.55f * pulse) + 0.9f * pulse * knock(noise.Next()) +
               0.35f * roar(noise.Next());
    }
    CrossfadeSeam(s, 0.05f);
    return Make("EngineLoad", std::move(s), 0.6f);
}

std::shared_ptr<const AudioClip> ClipSynthesizer::Horn(bool looping) {
    Samples s = Silence(looping ? 1.0f : 0.9f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = At(i);
        // The single horn rises over 20 ms and falls over the last 80 ms, at half level at 0.01 s
        // and 0.86 s. The loop stays at full level, as a fade would be heard on every repeat.
        const float shape =
            looping ? 1.0f : std::min(t / 0.02f, 1.0f) * std::min((0.9f - t) / 0.08f, 1.0f);
        s[i] = HornTone(t) * shape;
    }
    return Make(looping ? "honk" : "Horn", std::move(s), 0.7f);
}

std::shared_ptr<const AudioClip> ClipSynthesizer::DoorHiss() {
    Samples s = Silence(1.4f);
    Noise noise(11);
    LowPass smooth(5000.0f), body(90.0f);
    float previous = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = At(i);
        const float n = smooth(noise.Next());
        // The difference between neighbouring samples removes the low part of the noise and leaves
        // the hiss; `previous` must be updated only after this.
        const float hiss = (n - previous) * 4.0f * Envelope(t, 0.03f, 0.35f);
        previous = n;
        // The thud starts at 1.15 s, when the hiss has mostly decayed. The 90 Hz filter leaves
        // little of the noise, hence the large gain.
        const float thud =
            t > 1.15f ? body(noise.Next()) * 6.0f * Envelope(t - 1.15f, 0.005f, 0.06f) : 0.0f;
        s[i] = hiss + thud;
    }
    return Make("door", std::move(s), 0.6f);
}

std::shared_ptr<const AudioClip> ClipSynthesizer::Hydraulics() {
    Samples s = Silence(1.6f);
    Noise noise(13);
    LowPass low(300.0f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = At(i);
        // The pitch climbs from 140 Hz to 236 Hz at 1.6 s, so the phase is summed step by step;
        // sin(kTau * f * t) with a changing f would sweep too fast.
        phase += kTau * (140.0f + 60.0f * t) / kRate;
        const float shape = std::min(t / 0.1f, 1.0f) * std::min((1.6f - t) / 0.25f, 1.0f);
        s[i] =
            (0.5f * std::sin(phase) + 0.25f * std::sin(phase * 2.0f) + low(noise.Next()) * 2.0f) *
            shape;
    }
    return Make("Hydraulics", std::move(s), 0.5f);
}

std::shared_ptr<const AudioClip> ClipSynthesizer::IndicatorTick() {
    // The length is twice the 0.35 s between tick and tock, so the loop keeps an even beat. Both
    // have decayed to almost nothing before the end, so no cross-fade is needed.
    Samples s = Silence(0.7f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = At(i);
        const float tick = std::sin(kTau * 2400.0f * t) * Envelope(t, 0.001f, 0.008f);
        const float tock =
            t > 0.35f ? std::sin(kTau * 1700.0f * (t - 0.35f)) * Envelope(t - 0.35f, 0.001f, 0.01f)
                      : 0.0f;
        s[i] = tick + 0.8f * tock;
    }
    return Make("IndicatorTick", std::move(s), 0.5f);
}

std::shared_ptr<const AudioClip> ClipSynthesizer::Beep(float hertz, float seconds, bool smooth) {
    Samples s = Silence(seconds);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = At(i);
        // Smooth beeps follow half a sine wave over their whole length; the others ramp for 5 ms
        // at each end, just enough to avoid a click, and hold 1 between.
        const float shape = smooth ? std::sin(3.14159265f * t / seconds)
                                   : std::min({t / 0.005f, (seconds - t) / 0.005f, 1.0f});
        s[i] = std::sin(kTau * hertz * t) * shape;
    }
    return Make(smooth ? "BeepSmooth" : "Beep", std::move(s), 0.5f);
}

std::shared_ptr<const AudioClip> ClipSynthesizer::Rain() {
    Samples s = Silence(3.2f);
    Noise noise(17), drops(19);
    LowPass wash(2500.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Next is even over -1 to 1, so it passes 0.9985 with a chance of 0.00075, about 16 drops
        // a second. Each is a single sample of random height.
        const float drop = drops.Next() > 0.9985f ? 1.0f : 0.0f;
        s[i] = wash(noise.Next()) + drop * 0.8f * noise.Next();
    }
    CrossfadeSeam(s, 0.2f);
    return Make("Rain", std::move(s), 0.6f);
}

std::shared_ptr<const AudioClip> ClipSynthesizer::CityAmbience(bool day) {
    // The seam takes 0.2 s and leaves a 6 s loop, into which the swell's 6 s and 2 s waves fit
    // whole.
    Samples s = Silence(6.2f);
    Noise noise(day ? 23u : 29u);
    LowPass rumble(day ? 220.0f : 140.0f), air(1200.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = At(i);
        // Passing traffic: slow swells of the rumble.
        const float swell =
            0.6f + 0.4f * std::sin(kTau * t / 6.0f) * std::sin(kTau * t / 2.0f + 1.0f);
        float v = rumble(noise.Next()) * 3.0f * (day ? swell : 0.5f) +
                  air(noise.Next()) * (day ? 0.25f : 0.08f);
        if (!day) {
            // Crickets: short chirps in bursts.
            const float chirp =
                std::fmod(t, 0.9f) < 0.25f && std::fmod(t * 30.0f, 1.0f) < 0.5f ? 1.0f : 0.0f;
            // A burst opens every 0.9 s for 0.25 s, and the 30 Hz gate cuts it into eight chirps
            // of about 17 ms each.
            v += 0.4f * chirp * std::sin(kTau * 4400.0f * t);
        }
        s[i] = v;
    }
    CrossfadeSeam(s, 0.2f);
    return Make(day ? "CityDay" : "CityNight", std::move(s), day ? 0.5f : 0.3f);
}

std::shared_ptr<const AudioClip> ClipSynthesizer::Siren() {
    Samples s = Silence(3.0f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = At(i);
        // The pitch swings between 450 and 950 Hz once every 2 s; summing the phase keeps the wave
        // unbroken as it moves.
        phase += kTau * (700.0f + 250.0f * std::sin(kTau * 0.5f * t)) / kRate;
        s[i] = std::sin(phase) * std::sin(3.14159265f * t / 3.0f);
    }
    return Make("CityEffects", std::move(s), 0.3f);
}

std::shared_ptr<const AudioClip> ClipSynthesizer::PassengerMurmur() {
    Samples s = Silence(4.2f);
    Noise noise(31), talk(37);
    LowPass low(900.0f), lower(250.0f), syllables(4.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float band = low(noise.Next()) - lower(noise.Next());
        // The 4 Hz filter turns a second noise into a slow drift around 0.4, which makes the
        // voices rise and fall; the clamp keeps the level from turning negative.
        const float level = std::clamp(0.4f + 6.0f * syllables(talk.Next()), 0.0f, 1.0f);
        s[i] = band * level;
    }
    CrossfadeSeam(s, 0.2f);
    return Make("Passengers", std::move(s), 0.4f);
}

std::shared_ptr<const AudioClip> ClipSynthesizer::TicketPrinter() {
    Samples s = Silence(0.8f);
    Noise noise(41);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = At(i);
        // A 130 Hz pulse wave, high for 30% of each period, in five strokes of 0.12 s: loud for
        // 0.09 s, then at a fifth of the level for 0.03 s.
        const float buzz = t < 0.6f ? (std::fmod(t * 130.0f, 1.0f) < 0.3f ? 1.0f : -0.3f) *
                                          (std::fmod(t, 0.12f) < 0.09f ? 1.0f : 0.2f)
                                    : 0.0f;
        const float tear = t > 0.62f ? noise.Next() * Envelope(t - 0.62f, 0.01f, 0.05f) : 0.0f;
        s[i] = 0.5f * buzz + tear;
    }
    return Make("TicketPrinter", std::move(s), 0.5f);
}

std::shared_ptr<const AudioClip> ClipSynthesizer::Coins() {
    Samples s = Silence(0.7f);
    const float hits[] = {0.0f, 0.09f, 0.21f, 0.3f};
    // Each coin adds a partial at 2.76 times its pitch. The highest, 3900 Hz, gives 10764 Hz, just
    // below the 11025 Hz that this sample rate can carry.
    const float pitches[] = {3200.0f, 2650.0f, 3900.0f, 2900.0f};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = At(i);
        float v = 0.0f;
        for (int k = 0; k < 4; ++k) {
            if (t < hits[k]) continue;
            const float dt = t - hits[k];
            v += (std::sin(kTau * pitches[k] * dt) +
                  0.5f * std::sin(kTau * pitches[k] * 2.76f * dt)) *
                 Envelope(dt, 0.001f, 0.07f);
        }
        s[i] = v;
    }
    return Make("Coins", std::move(s), 0.5f);
}

std::shared_ptr<const AudioClip> ClipSynthesizer::Tap() {
    Samples s = Silence(0.06f);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = std::sin(kTau * 1500.0f * At(i)) * Envelope(At(i), 0.001f, 0.01f);
    return Make("tap", std::move(s), 0.5f);
}

std::shared_ptr<const AudioClip> ClipSynthesizer::Wrench() {
    Samples s = Silence(0.55f);
    Noise noise(43);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = At(i);
        // Time since the latest click, restarting every 0.07 s: eight clicks fit into 0.55 s, and
        // both envelopes start again from zero with each.
        const float click = std::fmod(t, 0.07f);
        s[i] = noise.Next() * Envelope(click, 0.0005f, 0.006f) +
               0.3f * std::sin(kTau * 900.0f * t) * Envelope(click, 0.001f, 0.01f);
    }
    return Make("wrench", std::move(s), 0.5f);
}

std::shared_ptr<const AudioClip> ClipSynthesizer::MenuMusic() {
    // Four chords of two seconds (C, G, Am, F), soft pads and an arpeggio.
    const float chords[4][3] = {{261.63f, 329.63f, 392.0f},
                                {246.94f, 293.66f, 392.0f},
                                {220.0f, 261.63f, 329.63f},
                                {174.61f, 220.0f, 261.63f}};
    Samples s = Silence(8.0f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = At(i);
        const int c = static_cast<int>(t / 2.0f) % 4;
        const float inChord = std::fmod(t, 2.0f);
        float v = 0.0f;
        for (float f : chords[c])
            v += 0.25f * std::sin(kTau * f * 0.5f * t);
        // Eight notes of 0.25 s per chord step through its three tones as 0, 1, 2, 0, 1, 2, 0, 1,
        // an octave above the pads.
        const int note = static_cast<int>(inChord / 0.25f) % 3;
        v += 0.3f * std::sin(kTau * chords[c][note] * t) *
             Envelope(std::fmod(inChord, 0.25f), 0.01f, 0.12f);
        // Falls to 0 within 50 ms of a chord change, which lowers the level to 0.6 there and
        // softens the step between chords.
        const float seam = std::min({inChord / 0.05f, (2.0f - inChord) / 0.05f, 1.0f});
        s[i] = v * (0.6f + 0.4f * seam);
    }
    return Make("MenuMusic", std::move(s), 0.4f);
}
