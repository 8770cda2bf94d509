#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundGroups.h"
#include "platform/runtime/EngineSystem.h"

class AudioBackend;
class AudioClip;
class AudioSource;
struct VoiceParams;

/// Sound as an engine system: OpenAL Soft with a window, nothing without.
/// At the end of every frame it passes each playing source's volume, pitch,
/// loop and place to the back end, moves the listener to the enabled
/// AudioListener, runs the sound groups' fades (real time: pausing the game
/// does not freeze a fade) and lets go of finished one-shot voices.
///
///     engine.AddSystem(AudioSystem::Create());          // the game
///     engine.AddSystem(AudioSystem::CreateHeadless());  // tests
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    /// No device: clips keep time as if playing, nothing is heard.
    static std::unique_ptr<AudioSystem> CreateHeadless();
    /// OpenAL Soft (its null driver when the machine has no sound; the
    /// headless back end when OpenAL cannot start at all).
    static std::unique_ptr<AudioSystem> Create();
    /// The running Engine's audio system, or null.
    static AudioSystem* Current();

    void EndFrame() override;

    bool IsSilent() const;
    std::string DeviceName() const;
    /// Everything's level, 0…1.
    float masterVolume = 1.0f;
    /// The level of everything but music (the sound groups and every source
    /// not marked `AudioSource::music`), 0…1: the player's sound volume,
    /// 0 while sounds are muted.
    float soundVolume = 1.0f;

    // --- sound groups (SoundGroups calls these) --------------------------
    void DefineGroup(SoundGroupDefinition definition);
    bool HasGroup(std::string_view name) const;
    bool PlayGroup(std::string_view name, float volume);
    void StopBus(std::string_view bus);
    void StopGroup(std::string_view name);
    void FadeOutGroup(std::string_view name, float seconds);
    void SetGroupVolume(std::string_view name, float volume);
    float GroupVolume(std::string_view name) const;
    int GroupVoices(std::string_view name) const;

    // --- voices (AudioSource calls these) --------------------------------
    int AcquireVoice();
    void ReleaseVoice(int voice);
    AudioBackend& backend() { return *backend_; }
    /// Plays a clip to its end on a voice of its own.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

private:
    struct GroupVoice {
        int voice = -1;
        float volume = 1.0f;
        float fade = 1.0f;
        float fadePerSecond = 0.0f;
    };
    struct Group {
        SoundGroupDefinition definition;
        float volume = 1.0f;
        std::size_t nextClip = 0;
        std::vector<GroupVoice> voices;
    };
    Group* FindGroup(std::string_view name);
    const Group* FindGroup(std::string_view name) const;
    void ApplyGain(const Group& group, const GroupVoice& voice);
    void UpdateGroups(float seconds);
    void UpdateSources();
    void UpdateListener();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Group> groups_;
    std::vector<std::pair<int, std::shared_ptr<const AudioClip>>> oneShots_;
    std::vector<AudioSource*> sources_;
};
