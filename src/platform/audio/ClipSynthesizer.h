#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioClip;

/// Makes the game's sounds from oscillators, noise and envelopes, so no
/// sound file is needed. Every clip is mono at `kSampleRate`, the same
/// samples on every run; looping clips repeat without a click (their
/// tones fit whole periods into the loop and their noise is cross-faded
/// over the seam).
class ClipSynthesizer {
public:
    static constexpr int kSampleRate = 22050;

    /// The engine's hum at idle (the engine sound raises its pitch with the
    /// engine's speed). Loops.
    static std::shared_ptr<const AudioClip> EngineHum();
    /// The engine pulling under load: knocking firing pulses over the hum's
    /// harmonics, mixed in with the throttle. Loops, at the hum's pitch.
    static std::shared_ptr<const AudioClip> EngineLoad();
    /// A two-tone bus horn; `looping` makes the steady honk a held horn loops.
    static std::shared_ptr<const AudioClip> Horn(bool looping);
    /// Doors: a pneumatic hiss ending in a soft thud.
    static std::shared_ptr<const AudioClip> DoorHiss();
    /// Kneeling and the platform: hydraulic pump and air.
    static std::shared_ptr<const AudioClip> Hydraulics();
    /// The indicator relay: tick and tock 0.35 s apart. Loops.
    static std::shared_ptr<const AudioClip> IndicatorTick();
    static std::shared_ptr<const AudioClip> Beep(float hertz, float seconds, bool smooth);
    /// Rain on the roof and the street. Loops.
    static std::shared_ptr<const AudioClip> Rain();
    /// The city's background by day (traffic) or night (quieter, crickets). Loops.
    static std::shared_ptr<const AudioClip> CityAmbience(bool day);
    /// A distant siren passing.
    static std::shared_ptr<const AudioClip> Siren();
    /// Passengers talking in the cab. Loops.
    static std::shared_ptr<const AudioClip> PassengerMurmur();
    static std::shared_ptr<const AudioClip> TicketPrinter();
    static std::shared_ptr<const AudioClip> Coins();
    /// A short button tap, and a ratchet (the garage's upgrades).
    static std::shared_ptr<const AudioClip> Tap();
    static std::shared_ptr<const AudioClip> Wrench();
    /// Calm chords for the menu. Loops.
    static std::shared_ptr<const AudioClip> MenuMusic();
};
