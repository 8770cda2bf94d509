/*
 * Mixes three kinds of playback over one back end: sources that hold their own voices, one-shots,
 * and named groups with a voice limit and fades. Sources register themselves and have their
 * parameters sent on each frame, while the system owns the voices of one-shots and groups and
 * destroys them when they finish. EndFrame drives all of this, so volume changes, fades and the
 * freeing of finished voices depend on it being called. Other code finds the system through the
 * engine and gets null when there is no engine.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/detail/AudioBackend.h"
#include "platform/audio/detail/NullAudioBackend.h"
#include "platform/audio/detail/OpenAlBackend.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioSystem::~AudioSystem() {
    // This runs before the members are destroyed, so the back end is still there to take the
    // voices back.
    for (Group& g : groups_) {
        for (GroupVoice& v : g.voices)
            backend_->DestroyVoice(v.voice);
    }
    for (auto& [voice, clip] : oneShots_)
        backend_->DestroyVoice(voice);
}

std::unique_ptr<AudioSystem> AudioSystem::CreateHeadless() {
    return std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
}

std::unique_ptr<AudioSystem> AudioSystem::Create() {
    // When no OpenAL device opens, the headless system takes over, so the caller gets a working
    // object either way.
    if (std::unique_ptr<OpenAlBackend> openAl = OpenAlBackend::Open()) {
        Debug::Log("Audio: OpenAL Soft on \"" + openAl->DeviceName() + "\"");
        return std::make_unique<AudioSystem>(std::move(openAl));
    }
    return CreateHeadless();
}

AudioSystem* AudioSystem::Current() {
    return Engine::Exists() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

bool AudioSystem::IsSilent() const {
    return backend_->IsSilent();
}
std::string AudioSystem::DeviceName() const {
    return backend_->DeviceName();
}

int AudioSystem::AcquireVoice() {
    return backend_->CreateVoice();
}
void AudioSystem::ReleaseVoice(int voice) {
    backend_->DestroyVoice(voice);
}

void AudioSystem::Register(AudioSource& source) {
    // A source registered twice would be updated twice a frame. The list holds plain pointers, so
    // a source must unregister before it is destroyed.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioSystem::PlayOneShot(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    const int voice = backend_->CreateVoice();
    backend_->Play(voice, *clip, params);
    // The clip is moved only after Play has read it, and is then kept beside its voice until the
    // shot ends.
    oneShots_.emplace_back(voice, std::move(clip));
}

void AudioSystem::EndFrame() {
    // Unscaled time keeps sounds and fades running when game time is slowed or stopped. Without an
    // engine no time passes.
    const float seconds = Engine::Exists() ? Time::UnscaledDeltaTime() : 0.0f;
    // Time advances first, so the checks for finished voices below already count this frame.
    backend_->Advance(seconds);
    UpdateSources();
    UpdateListener();
    UpdateGroups(seconds);
    std::erase_if(oneShots_, [this](const auto& shot) {
        if (backend_->IsPlaying(shot.first)) return false;
        backend_->DestroyVoice(shot.first);
        return true;
    });
}

void AudioSystem::UpdateSources() {
    for (AudioSource* source : sources_) {
        if (source->Voice() >= 0) backend_->Update(source->Voice(), source->Params());
    }
}

void AudioSystem::UpdateListener() {
    // Without an active listener the back end is simply sent no new position.
    if (const AudioListener* listener = AudioListener::Active()) {
        const Transform& t = listener->transform();
        backend_->SetListener(t.Position(), t.Forward(), t.Up());
    }
}

// --- sound groups ---------------------------------------------------------

AudioSystem::Group* AudioSystem::FindGroup(std::string_view name) {
    for (Group& g : groups_) {
        if (g.definition.name == name) return &g;
    }
    return nullptr;
}

const AudioSystem::Group* AudioSystem::FindGroup(std::string_view name) const {
    // Casting const away is sound here because the other overload only searches and changes
    // nothing.
    return const_cast<AudioSystem*>(this)->FindGroup(name);
}

void AudioSystem::DefineGroup(SoundGroupDefinition definition) {
    if (definition.bus.empty()) definition.bus = definition.name;
    // A looping group has a single voice, and a limit of 0 or less becomes 1. PlayGroup relies on
    // this: with a limit of 0 its eviction loop would reach for the front of an empty list.
    definition.maxVoices = definition.loop ? 1 : std::max(definition.maxVoices, 1);
    if (Group* existing = FindGroup(definition.name)) {
        // Redefining a group ends what it plays and resets its volume, but its clip counter runs
        // on; the modulo in PlayGroup keeps that valid for a shorter clip list.
        StopGroup(definition.name);
        existing->definition = std::move(definition);
        existing->volume = existing->definition.volume;
        return;
    }
    Group g;
    g.volume = definition.volume;
    g.definition = std::move(definition);
    groups_.push_back(std::move(g));
}

bool AudioSystem::HasGroup(std::string_view name) const {
    return FindGroup(name) != nullptr;
}

void AudioSystem::ApplyGain(const Group& group, const GroupVoice& voice) {
    VoiceParams p;
    // The factors multiply: group 0.5, voice 0.8 and fade 0.5 give 0.2 with both system volumes at
    // 1. EndFrame repeats this for each running group voice, which is how changed system volumes
    // reach it.
    p.gain = std::max(group.volume, 0.0f) * std::max(voice.volume, 0.0f) * voice.fade *
             masterVolume * soundVolume;
    p.loop = group.definition.loop;
    backend_->Update(voice.voice, p);
}

bool AudioSystem::PlayGroup(std::string_view name, float volume) {
    Group* group = FindGroup(name);
    if (!group || group->definition.clips.empty()) return false;
    if (group->definition.loop) {
        for (GroupVoice& v : group->voices) {
            // A loop that is fading out does not count as running. The code below then evicts it
            // and starts the loop afresh at full fade.
            if (v.fadePerSecond > 0.0f) continue;
            // Already looping: only the volume changes.
            v.volume = volume;
            ApplyGain(*group, v);
            return true;
        }
    }
    // New voices are added at the back, so the front one is the oldest and gives way first.
    while (static_cast<int>(group->voices.size()) >= group->definition.maxVoices) {
        backend_->DestroyVoice(group->voices.front().voice);
        group->voices.erase(group->voices.begin());
    }
    // Clips take turns: in a group of three, index 2 is followed by 0. The check for an empty list
    // above keeps the modulo from dividing by zero.
    const auto& clip = group->definition.clips[group->nextClip++ % group->definition.clips.size()];
    GroupVoice voice;
    voice.voice = backend_->CreateVoice();
    voice.volume = volume;
    VoiceParams p;
    p.gain = std::max(group->volume, 0.0f) * std::max(volume, 0.0f) * masterVolume * soundVolume;
    p.loop = group->definition.loop;
    backend_->Play(voice.voice, *clip, p);
    group->voices.push_back(voice);
    return true;
}

void AudioSystem::StopGroup(std::string_view name) {
    Group* group = FindGroup(name);
    if (!group) return;
    // Clearing the list right after destroying the voices keeps later updates from using dead
    // voice numbers.
    for (GroupVoice& v : group->voices)
        backend_->DestroyVoice(v.voice);
    group->voices.clear();
}

void AudioSystem::StopBus(std::string_view bus) {
    for (Group& g : groups_) {
        if (g.definition.bus == bus) StopGroup(g.definition.name);
    }
}

void AudioSystem::FadeOutGroup(std::string_view name, float seconds) {
    Group* group = FindGroup(name);
    if (!group) return;
    if (seconds <= 0.0f) {
        StopGroup(name);
        return;
    }
    // The rate is measured from the fade still left, so a voice is silent after the given seconds.
    // The faster rate wins: a voice at 0.5 that falls by 0.5 per second keeps that rate when asked
    // to take 4 seconds, which would be 0.125.
    for (GroupVoice& v : group->voices)
        v.fadePerSecond = std::max(v.fadePerSecond, v.fade / seconds);
}

void AudioSystem::SetGroupVolume(std::string_view name, float volume) {
    Group* group = FindGroup(name);
    if (!group) return;
    group->volume = volume;
    // Running voices get the new volume at once instead of at the end of the frame.
    for (const GroupVoice& v : group->voices)
        ApplyGain(*group, v);
}

float AudioSystem::GroupVolume(std::string_view name) const {
    const Group* group = FindGroup(name);
    // An unknown group reads as 0, just like a silenced one; HasGroup tells them apart.
    return group ? group->volume : 0.0f;
}

int AudioSystem::GroupVoices(std::string_view name) const {
    const Group* group = FindGroup(name);
    // Voices that are fading out count, as do finished ones until the next EndFrame removes them.
    return group ? static_cast<int>(group->voices.size()) : 0;
}

void AudioSystem::UpdateGroups(float seconds) {
    for (Group& g : groups_) {
        std::erase_if(g.voices, [&](GroupVoice& v) {
            if (v.fadePerSecond > 0.0f) v.fade -= v.fadePerSecond * seconds;
            // A voice goes when its fade is used up or its clip has ended. Testing this before the
            // gain is applied matters, since ApplyGain does not clamp the fade and a negative one
            // would give a negative gain.
            const bool done = v.fade <= 0.0f || !backend_->IsPlaying(v.voice);
            if (done) {
                backend_->DestroyVoice(v.voice);
                return true;
            }
            ApplyGain(g, v);
            return false;
        });
    }
}
