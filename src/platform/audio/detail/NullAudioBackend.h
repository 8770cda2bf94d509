#pragma once
#include <vector>

#include "platform/audio/detail/AudioBackend.h"

/// No sound device: voices keep time as if they played (advanced by the
/// frame's real time times their pitch), so a clip that was started is
/// playing for as long as it lasts and loops go on; nothing is heard.
class NullAudioBackend : public AudioBackend {
public:
    bool IsSilent() const override { return true; }
    std::string DeviceName() const override { return "No Output"; }
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, const AudioClip& clip, const VoiceParams& params) override;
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
    };
    std::vector<Voice> voices_;
};
