/*
 * Plays a component's clip or stream through one back-end voice, which is acquired at the first
 * play and reused by later ones. The voice outlives a stop and is given back on disabling or
 * destruction; a voice_ of -1 means none is held. The component's fields reach the back end as a
 * fresh set of parameters at each start. The playing and paused flags answer for the source only
 * while there is no system or no voice.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/detail/AudioBackend.h"
#include "platform/runtime/Transform.h"

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    if (AudioSystem* system = System(); system && voice_ >= 0) system->ReleaseVoice(voice_);
}

AudioSystem* AudioSource::System() const {
    return AudioSystem::Current();
}

VoiceParams AudioSource::Params() const {
    VoiceParams p;
    const AudioSystem* system = System();
    // With volume 0.5, masterVolume 0.8 and soundVolume 0.5, a sound gets a gain of 0.2 and music
    // 0.4.
    const float master =
        system ? system->masterVolume * (music ? 1.0f : system->soundVolume) : 1.0f;
    p.gain = mute ? 0.0f : std::max(volume, 0.0f) * master;
    p.pitch = pitch;
    p.loop = loop;
    // The blend acts as a switch: exactly 0.5 still counts as not placed in the world.
    p.spatial = spatialBlend > 0.5f;
    p.position = transform().Position();
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    return p;
}

void AudioSource::Awake() {
    if (playOnAwake && IsEnabled()) Play();
}

void AudioSource::OnEnable() {
    if (AudioSystem* system = System()) system->Register(*this);
}

void AudioSource::OnDisable() {
    // Stopping comes first because it needs the voice that is released below.
    Stop();
    if (AudioSystem* system = System()) {
        system->Unregister(*this);
        if (voice_ >= 0) system->ReleaseVoice(voice_);
    }
    // Forgetting the number keeps the destructor from releasing the voice twice and makes the next
    // play acquire a new one.
    voice_ = -1;
}

void AudioSource::Play() {
    paused_ = false;
    playing_ = clip != nullptr;
    AudioSystem* system = System();
    if (!system || !clip) return;
    if (voice_ < 0) voice_ = system->AcquireVoice();
    system->backend().Play(voice_, *clip, Params());
}

void AudioSource::PlayStream(std::shared_ptr<AudioStream> stream) {
    paused_ = false;
    clip = nullptr;
    playing_ = stream != nullptr;
    AudioSystem* system = System();
    if (!system || !stream) return;
    if (voice_ < 0) voice_ = system->AcquireVoice();
    system->backend().PlayStream(voice_, std::move(stream), Params());
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    if (AudioSystem* system = System(); system && voice_ >= 0) system->backend().Stop(voice_);
}

void AudioSource::Pause() {
    paused_ = true;
    if (AudioSystem* system = System(); system && voice_ >= 0)
        system->backend().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    paused_ = false;
    if (AudioSystem* system = System(); system && voice_ >= 0)
        system->backend().SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
    AudioSystem* system = System();
    if (!system || !shot || mute) return;
    // The shot takes this source's gain and placement but neither its loop nor its pitch. A
    // looping shot would not end by itself, and the system frees a shot's voice only once it has
    // stopped playing.
    VoiceParams p = Params();
    p.gain *= std::max(volumeScale, 0.0f);
    p.loop = false;
    p.pitch = 1.0f;
    system->PlayOneShot(std::move(shot), p);
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = System();
    if (!system || voice_ < 0) return playing_ && !paused_;
    return system->backend().IsPlaying(voice_);
}

float AudioSource::time() const {
    AudioSystem* system = System();
    return system && voice_ >= 0 ? system->backend().Time(voice_) : 0.0f;
}
