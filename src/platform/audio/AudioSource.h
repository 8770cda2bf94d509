#pragma once
#include <memory>

#include "platform/runtime/Component.h"

class AudioClip;
class AudioStream;
class AudioSystem;
struct VoiceParams;

/// Plays a clip from its object: volume, pitch, loop, mute, play on awake,
/// one-shot play of other clips, and optionally placed in the world
/// (`spatialBlend` 1: heard from its position, fading out to `maxDistance`).
/// Changes to the fields are heard from the end of the frame. Disabling
/// the component stops it.
///
/// Without an AudioSystem it only keeps its playing flag (and never ends by
/// itself); with the headless one, time passes as if it played.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    /// Music is mixed apart: `AudioSystem::soundVolume` leaves it alone.
    bool music = false;
    /// 0: the same everywhere (music, the cab's sounds); 1: from the object.
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    void Play();
    /// Plays `stream` instead of the clip (which is cleared), read as it is
    /// heard until it ends or the source stops or plays something else;
    /// `loop` and `pitch` do not apply. The source shares the stream with
    /// its voice, so the caller may keep asking it what it plays.
    void PlayStream(std::shared_ptr<AudioStream> stream);
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `shot` once over whatever this source plays, at volume ×
    /// `volumeScale`.
    void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1.0f);
    bool isPlaying() const;
    /// Seconds into the clip.
    float time() const;

    /// What the back end should hear now (the system calls it every frame).
    VoiceParams Params() const;
    int Voice() const { return voice_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSystem* System() const;
    int voice_ = -1;
    bool playing_ = false;
    bool paused_ = false;
};
