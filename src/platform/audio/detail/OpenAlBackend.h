#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/detail/AudioBackend.h"

/// OpenAL Soft. Opening picks the default device; when there is none (a
/// machine without sound, a CI runner) OpenAL Soft's null driver is used,
/// which mixes but plays nothing. OpenAL Soft reads its driver list once
/// per process, so whether the default device opens is tried first in a
/// short-lived child process, and ALSOFT_DRIVERS=null set before OpenAL
/// starts here when it does not. ALSOFT_DRIVERS or ALSOFT_CONF set by the
/// user (tests record the mix with the wave driver) are left as they are.
///
/// The game's frame is left-handed (z forward); OpenAL's is right-handed,
/// so positions and directions have z negated on the way in.
class OpenAlBackend : public AudioBackend {
public:
    /// Null when OpenAL cannot start at all (the reason logged).
    static std::unique_ptr<OpenAlBackend> Open();
    ~OpenAlBackend() override;

    bool IsSilent() const override { return silent_; }
    std::string DeviceName() const override { return deviceName_; }
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void Update(int voice, const VoiceParams& params) override;
    bool IsPlaying(int voice) const override;
    float Time(int voice) const override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward,
                     const glm::vec3& up) override;
    void Advance(float) override {}

private:
    OpenAlBackend() = default;
    unsigned BufferFor(const AudioClip& clip);

    void* device_ = nullptr;
    void* context_ = nullptr;
    std::string deviceName_;
    bool silent_ = false;
    std::vector<unsigned> sources_;
    std::vector<bool> used_;
    std::unordered_map<std::uint64_t, unsigned> buffers_;
};
