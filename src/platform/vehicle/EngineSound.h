#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class AudioSource;
class SoundController;

/// What a vehicle sounds like from where the player is: its engine — the
/// idling hum raised in pitch with the engine's speed and, mixed in with
/// the load, the engine pulling ("EngineHum", "EngineLoad") — and its
/// one-shots (the doors' pneumatic hiss, the kneeling's hydraulics), all
/// placed in the world at the vehicle, fading out to `audibleDistance`.
///
/// It reads the `SoundController` on its object (pitch and volume every
/// physics step, one-shots as they are announced); beyond `audibleDistance`
/// from the listener its engine voices stop, so a city of pooled cars
/// keeps only the near ones playing.
class EngineSound : public Component {
public:
    float audibleDistance = 60.0f;
    /// The engine's level at full volume (a bus is louder than a car).
    float volume = 0.8f;
    /// Whether it plays the one-shots itself; off where another component
    /// plays them (the player's bus, through the game's sound manager).
    bool playsOneShots = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool EngineHeard() const;
    float HumPitch() const;
    float LoadVolume() const;

private:
    void PlayShot(const std::string& clipName);
    ObjectPtr<SoundController> controller_;
    ObjectPtr<AudioSource> hum_;
    ObjectPtr<AudioSource> load_;
    ObjectPtr<AudioSource> shots_;
    EventConnections connections_;
};
