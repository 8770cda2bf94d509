#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

/// The instruments and filters the radio's own stations play with. Every
/// note is added whole into an interleaved stereo mix at the frame it
/// starts, ringing on past its held length by its release; nothing keeps
/// state from one note to the next, so a bar sounds the same whenever it
/// is made. Noise comes from a seed of the note's own.
namespace RadioSynth {

constexpr int kSampleRate = 32000;
constexpr float kTau = 6.28318530718f;

/// The frequency of a MIDI note number (69 is A at 440 Hz).
float Hz(float midiNote);
/// Seconds as frames at kSampleRate.
std::size_t Frames(float seconds);
/// A 64-bit mix of two numbers (splitmix64), for seeds of seeds.
std::uint64_t Hash(std::uint64_t a, std::uint64_t b);

/// One note: where it starts in the mix, how long it is held, its pitch,
/// its loudness (0…1) and its place from left (−1) to right (1).
struct Note {
    std::size_t start = 0;
    float heldSeconds = 0.25f;
    float hz = 440.0f;
    float velocity = 1.0f;
    float pan = 0.0f;
};

/// The RBJ two-pole filters.
class Biquad {
public:
    static Biquad LowPass(float hz, float q);
    static Biquad HighPass(float hz, float q);
    static Biquad BandPass(float hz, float q);
    float operator()(float x);
    /// New coefficients, keeping the filter's state (a moving formant).
    void Retune(const Biquad& other);

private:
    static Biquad Normalised(float b0, float b1, float b2, float a0, float a1, float a2);

    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Noise that is the same for the same seed (xorshift), in −1…1.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float operator()();

private:
    std::uint32_t state_;
};

// --- the instruments ---------------------------------------------------------

/// A warm pad: three detuned saws through a soft low-pass, slow to swell
/// and to fade; `brightness` 0…1 opens the filter.
void Pad(std::span<float> mix, const Note& note, float brightness);
/// An electric-piano bell (two-operator FM) that rings out.
void Bell(std::span<float> mix, const Note& note);
/// A round sine bass with a little of its octave.
void SubBass(std::span<float> mix, const Note& note);
/// A plucked synth bass whose filter snaps shut.
void PluckBass(std::span<float> mix, const Note& note);
/// A square lead with a late vibrato.
void Lead(std::span<float> mix, const Note& note);
/// A short organ chord stab (one note of it).
void Stab(std::span<float> mix, const Note& note);
/// A bright brass note whose filter opens as it swells (the jingles).
void Brass(std::span<float> mix, const Note& note);
/// A soft wooden tick (the news bed's pulse).
void Marimba(std::span<float> mix, const Note& note);
/// A sine time signal.
void Pip(std::span<float> mix, std::size_t start, float seconds, float velocity);

void Kick(std::span<float> mix, std::size_t start, float velocity);
void Snare(std::span<float> mix, std::size_t start, float velocity, std::uint32_t seed);
void Clap(std::span<float> mix, std::size_t start, float velocity, std::uint32_t seed);
void HiHat(std::span<float> mix, std::size_t start, float velocity, bool open, std::uint32_t seed);
/// A low drum that rings (the jingles' timpani).
void Tom(std::span<float> mix, std::size_t start, float hz, float velocity);

// --- the newsreader ------------------------------------------------------------

enum class Vowel { A, E, I, O, U, Schwa };
enum class Consonant { None, Hiss, Hush, Stop, Hum };

/// One spoken syllable: a consonant, then a voiced vowel gliding to the
/// next, its pitch gliding from `startHz` to `endHz`.
struct Syllable {
    std::size_t start = 0;
    float seconds = 0.2f;
    float startHz = 120.0f;
    float endHz = 110.0f;
    Vowel vowel = Vowel::A;
    Vowel glideTo = Vowel::Schwa;
    Consonant consonant = Consonant::None;
    float velocity = 1.0f;
    std::uint32_t seed = 1;
};

/// A voice through the resonances of a vowel: speech-like, but no words.
void Speak(std::span<float> mix, const Syllable& syllable);

}  // namespace RadioSynth
