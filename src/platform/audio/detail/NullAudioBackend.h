#pragma once
#include <memory>
#include <vector>

#include "platform/audio/detail/AudioBackend.h"

/// No sound device: voices keep time as if they played (advanced by the
/// frame's real time times their pitch), so a clip that was started is
/// playing for as long as it lasts and loops go on; nothing is heard.
/// Streams are read at the pace they would be heard and the samples
/// dropped, so a stream ends when its sound would and what reads ahead
/// (the radio's music files) moves on in time.
class NullAudioBackend : public AudioBackend {
public:
    bool IsSilent() const override { return true; }
    std::string DeviceName() const override { return "No Output"; }
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, const AudioClip& clip, const VoiceParams& params) override;
    void PlayStream(int voice, std::shared_ptr<AudioStream> stream,
                    const VoiceParams& params) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void Update(int voice, const VoiceParams& params) override;
    bool IsPlaying(int voice) const override;
    float Time(int voice) const override;
    void SetListener(const glm::vec3&, const glm::vec3&, const glm::vec3&) override {}
    void Advance(float realSeconds) override;

private:
    struct Voice {
        bool used = false;
        bool playing = false;
        bool paused = false;
        bool loop = false;
        float pitch = 1.0f;
        float time = 0.0f;
        float length = 0.0f;
        std::shared_ptr<AudioStream> stream;
        /// Frames of the stream due but not read yet (a fraction of one).
        double framesDue = 0.0;
    };
    /// Reads the frames `realSeconds` would have played; false at its end.
    bool AdvanceStream(Voice& voice, float realSeconds);

    std::vector<Voice> voices_;
    std::vector<float> dropped_;
};
