#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

/// A vehicle's sounds: the engine's pitch and volume follow the engine
/// speed and load every physics step, and one-shot door and hydraulics
/// sounds are played on request. Until the audio system plays them, the
/// one-shots are only counted and announced through `oneShotPlayed`.
class SoundController : public Component {
public:
    /// Engine pitch at idle and at the governed speed.
    float engineMinPitch = 0.6f;
    float engineMaxPitch = 1.8f;
    /// Engine volume idling and at full load (0…1).
    float engineIdleVolume = 0.4f;
    float engineFullVolume = 1.0f;

    /// Raised with the name ("door", "hydraulics", "platform") of each one-shot.
    Event<const std::string&> oneShotPlayed;

    void FixedUpdate() override;

    float EnginePitch() const { return enginePitch_; }
    float EngineVolume() const { return engineVolume_; }

    void PlayOneShotDoor();
    void PlayOneShotHydraulics();
    void PlayOneShotPlatform();
    int DoorSoundCount() const { return doorSounds_; }
    int HydraulicsSoundCount() const { return hydraulicsSounds_; }

private:
    float enginePitch_ = 0.0f;
    float engineVolume_ = 0.0f;
    int doorSounds_ = 0;
    int hydraulicsSounds_ = 0;
};
