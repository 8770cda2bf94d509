#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

class AudioClip;
class AudioStream;

/// How a voice sounds right now.
struct VoiceParams {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    /// 0: flat (the HUD, music); 1: placed at `position` in the world.
    bool spatial = false;
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

/// Where sound is made: OpenAL Soft, or nowhere (headless). Voices are
/// small integers; a voice plays one clip or one stream at a time.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// True when nothing is heard (the null back end).
    virtual bool IsSilent() const = 0;
    virtual std::string DeviceName() const = 0;
    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;
    virtual void Play(int voice, const AudioClip& clip, const VoiceParams& params) = 0;
    /// Plays `stream` from where it stands; the voice reads on from it in
    /// `Advance` and stops after its end, at pitch 1 and never looping.
    /// The voice keeps the stream until it stops, plays something else or
    /// is destroyed.
    virtual void PlayStream(int voice, std::shared_ptr<AudioStream> stream,
                            const VoiceParams& params) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void Update(int voice, const VoiceParams& params) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    /// Seconds into the clip, or heard of the stream.
    virtual float Time(int voice) const = 0;
    virtual void SetListener(const glm::vec3& position, const glm::vec3& forward,
                             const glm::vec3& up) = 0;
    /// Once a frame, with the real seconds since the last call.
    virtual void Advance(float realSeconds) = 0;
};
