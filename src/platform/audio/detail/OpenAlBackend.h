#pragma once
#include <array>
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
///
/// A stream plays from a queue of kStreamBuffers buffers of kStreamFrames
/// frames each (about a second at 44.1 kHz): every frame `Advance` takes
/// back the buffers heard, fills them from the stream and queues them again.
/// A voice that ran dry (a long hitch) starts again where it stopped.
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
    void PlayStream(int voice, std::shared_ptr<AudioStream> stream,
                    const VoiceParams& params) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void Update(int voice, const VoiceParams& params) override;
    bool IsPlaying(int voice) const override;
    float Time(int voice) const override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward,
                     const glm::vec3& up) override;
    void Advance(float) override;

    static constexpr int kStreamBuffers = 4;
    static constexpr int kStreamFrames = 11025;

private:
    struct StreamVoice {
        std::shared_ptr<AudioStream> stream;
        std::array<unsigned, kStreamBuffers> buffers{};
        /// Frames in each buffer, by its place in `buffers`.
        std::array<int, kStreamBuffers> framesIn{};
        /// Frames of the buffers already heard and taken back.
        std::uint64_t heardFrames = 0;
        /// The stream has given its last frames.
        bool ended = false;
    };

    OpenAlBackend() = default;
    unsigned BufferFor(const AudioClip& clip);
    /// Fills buffer `index` of `voice` from its stream and queues it; false
    /// when the stream had nothing more.
    bool QueueStreamBuffer(unsigned source, StreamVoice& voice, int index);
    void RefillStream(unsigned source, StreamVoice& voice);
    /// Stops `voice`'s stream, if it plays one, and lets its buffers go.
    void DetachStream(int voice);
    const StreamVoice* StreamOf(int voice) const;

    void* device_ = nullptr;
    void* context_ = nullptr;
    std::string deviceName_;
    bool silent_ = false;
    std::vector<unsigned> sources_;
    std::vector<bool> used_;
    std::unordered_map<std::uint64_t, unsigned> buffers_;
    std::unordered_map<int, StreamVoice> streams_;
    std::vector<float> streamSamples_;
    std::vector<short> streamPcm_;
};
