/*
 * Controls the game's music and effects through two audio sources, one for each, and keeps their
 * volumes and mute flags in the settings store. The setters update the field, the source if there
 * is one, and the store together, so settings can change before a source is attached. Sound
 * settings also go to the AudioSystem through ApplySoundLevel. A track started by name with Play
 * begins silent and needs repeated FadeStep calls to become audible.
 */
#include "services/SoundManager.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/detail/AudioBackend.h"
#include "platform/storage/SettingsStore.h"

SoundManager& SoundManager::getInstance() {
    // The settings are read once, on the first call; later calls return the same object.
    if (!_instance) {
        _instance.reset(new SoundManager());
        _instance->Load();
    }
    return *_instance;
}

void SoundManager::ResetInstance() {
    // References from getInstance dangle after this; the next call builds a new manager from the
    // stored settings, with no sources attached.
    _instance.reset();
}

SoundManager::SoundManager() = default;

void SoundManager::Load() {
    // A missing key is written with its default, so the store holds all four settings after the
    // first run. For the mute keys only the value 1 counts as muted.
    if (!SettingsStore::HasKey(kMusicMuteKey))
        SettingsStore::SetInt(kMusicMuteKey, 0);
    else
        _isMusicMuted = SettingsStore::GetInt(kMusicMuteKey) == 1;
    if (!SettingsStore::HasKey(kSoundMuteKey))
        SettingsStore::SetInt(kSoundMuteKey, 0);
    else
        _isSoundMuted = SettingsStore::GetInt(kSoundMuteKey) == 1;
    // Goes through the setter, which clamps and writes back: a stored 1.5 becomes 1.
    if (SettingsStore::HasKey(kMusicVolumeKey))
        SetMusicValue(SettingsStore::GetFloat(kMusicVolumeKey));
    else
        SettingsStore::SetFloat(kMusicVolumeKey, 1.0f);
    if (SettingsStore::HasKey(kSoundVolumeKey))
        SetSoundValue(SettingsStore::GetFloat(kSoundVolumeKey));
    else
        SettingsStore::SetFloat(kSoundVolumeKey, 1.0f);
    // Needed when no sound volume was stored: SetSoundValue did not run then, and a stored mute
    // would not have reached the AudioSystem.
    ApplySoundLevel();
}

void SoundManager::ApplySoundLevel() const {
    if (AudioSystem* audio = AudioSystem::Current())
        audio->soundVolume = _isSoundMuted ? 0.0f : _soundVolume;
}

void SoundManager::SetMusicSource(AudioSource* source) {
    _source = source;
    if (source) {
        source->music = true;
        // Only the mute flag is applied here; the volume is set when a track starts or a volume
        // setter is called.
        source->mute = _isMusicMuted;
    }
}

void SoundManager::SetSoundSource(AudioSource* source) {
    _sourceSound = source;
    if (source) {
        // Its level is the sound volume already; the system's must not apply twice.
        source->music = true;
        source->mute = _isSoundMuted;
        source->volume = _soundVolume;
    }
    ApplySoundLevel();
}

void SoundManager::SetAudioSources(const std::vector<AudioSource*>& sources) {
    // The order matters: index 0 is the music, index 1 the effects. A shorter list leaves the
    // remaining source as it was.
    if (!sources.empty()) SetMusicSource(sources[0]);
    if (sources.size() > 1) SetSoundSource(sources[1]);
}

AudioSource* SoundManager::MusicSource() const {
    return _source.Get();
}
AudioSource* SoundManager::SoundSource() const {
    return _sourceSound.Get();
}

void SoundManager::SetMusic(const std::string& name, std::shared_ptr<const AudioClip> clip) {
    _music[name] = std::move(clip);
}
void SoundManager::SetSound(const std::string& name, std::shared_ptr<const AudioClip> clip) {
    _sounds[name] = std::move(clip);
}
bool SoundManager::HasSound(std::string_view name) const {
    return _sounds.find(name) != _sounds.end();
}
bool SoundManager::HasMusic(std::string_view name) const {
    return _music.find(name) != _music.end();
}

void SoundManager::PlayMusic(std::shared_ptr<const AudioClip> clip) {
    AudioSource* source = _source.Get();
    if (!source) return;
    source->volume = _musicVolume;
    source->clip = std::move(clip);
    source->loop = true;
    source->Play();
    // Started and then paused, so that HoldMusic(false) can resume this track with UnPause.
    if (_isMusicHeld) source->Pause();
}

void SoundManager::ChangeMusicVolume(float value) {
    // Touches the source only, not _musicVolume or the store, so the player's own setting survives
    // a temporary change.
    if (AudioSource* source = _source.Get()) source->volume = value;
}

void SoundManager::MuteMusic(bool muted) {
    _isMusicMuted = muted;
    if (AudioSource* source = _source.Get()) source->mute = muted;
    SettingsStore::SetInt(kMusicMuteKey, muted ? 1 : 0);
}

void SoundManager::MuteSound(bool muted) {
    _isSoundMuted = muted;
    if (AudioSource* source = _sourceSound.Get()) source->mute = muted;
    SettingsStore::SetInt(kSoundMuteKey, muted ? 1 : 0);
    ApplySoundLevel();
}

void SoundManager::SetMusicValue(float value) {
    _musicVolume = std::clamp(value, 0.0f, 1.0f);
    if (AudioSource* source = _source.Get()) source->volume = _musicVolume;
    SettingsStore::SetFloat(kMusicVolumeKey, _musicVolume);
}

void SoundManager::SetSoundValue(float value) {
    _soundVolume = std::clamp(value, 0.0f, 1.0f);
    if (AudioSource* source = _sourceSound.Get()) source->volume = _soundVolume;
    SettingsStore::SetFloat(kSoundVolumeKey, _soundVolume);
    ApplySoundLevel();
}

void SoundManager::PlayOnce(std::string_view name) {
    auto it = _sounds.find(name);
    if (it != _sounds.end()) PlayOnce(it->second);
}

void SoundManager::PlayOnce(std::shared_ptr<const AudioClip> clip) {
    if (AudioSource* source = _sourceSound.Get(); source && clip) source->PlayOneShot(clip);
}

void SoundManager::PlayOnceAt(std::string_view name, const glm::vec3& position) {
    auto it = _sounds.find(name);
    AudioSystem* audio = AudioSystem::Current();
    // This voice bypasses the sound source and its mute flag, so muting has to be tested here.
    if (it == _sounds.end() || !it->second || !audio || _isSoundMuted) return;
    VoiceParams p;
    // The gain is worked out by hand for the same reason: volume 0.5 with a master of 0.8 gives
    // 0.4.
    p.gain = _soundVolume * audio->masterVolume;
    p.spatial = true;
    p.position = position;
    p.minDistance = 4.0f;
    p.maxDistance = 80.0f;
    audio->PlayOneShot(it->second, p);
}

// Shares the one sound source with PlaySound, so starting either replaces the clip the other had
// set.
void SoundManager::PlaySoundLoop(std::shared_ptr<const AudioClip> clip) {
    AudioSource* source = _sourceSound.Get();
    if (!source || !clip) return;
    source->volume = _soundVolume;
    source->clip = std::move(clip);
    source->loop = true;
    source->Play();
}

void SoundManager::StopSoundLoop() {
    AudioSource* source = _sourceSound.Get();
    if (!source) return;
    source->Stop();
    // Clears the loop setting and the clip as well, so nothing of the loop is left on the shared
    // source.
    source->loop = false;
    source->clip = nullptr;
}

void SoundManager::PlaySound(std::shared_ptr<const AudioClip> clip) {
    AudioSource* source = _sourceSound.Get();
    if (!source || !clip) return;
    source->volume = _soundVolume;
    source->clip = std::move(clip);
    // Reset each time, because an earlier PlaySoundLoop may have left it on.
    source->loop = false;
    source->Play();
}

void SoundManager::Play(std::string_view name) {
    // Music is looked up first: a name in both maps plays as music, and the return below keeps it
    // from falling through to the sounds even when there is no music source.
    if (auto music = _music.find(name); music != _music.end()) {
        if (AudioSource* source = _source.Get()) {
            source->volume = _musicVolume;
            source->clip = music->second;
            source->loop = true;
            source->Play();
            if (_isMusicHeld) source->Pause();
            // Starts the fade from silence; FadeStep raises the level from here while the status
            // is "start".
            _volume = 0.0f;
            source->volume = 0.0f;
            _playStatus = "start";
        }
        return;
    }
    if (auto sound = _sounds.find(name); sound != _sounds.end()) {
        AudioSource* source = _sourceSound.Get();
        // Skipped while the source is busy, so repeated calls do not restart a clip and a running
        // loop is not replaced.
        if (source && !source->isPlaying()) PlaySound(sound->second);
    }
}

void SoundManager::FadeStep(float seconds) {
    if (_playStatus != "start") return;
    // The fade lasts one second of summed steps: at a music volume of 0.8, four steps of 0.25 give
    // 0.2, 0.4, 0.6 and 0.8.
    _volume = std::min(_volume + seconds, 1.0f);
    if (AudioSource* source = _source.Get()) source->volume = _volume * _musicVolume;
    // Ends the fade, after which FadeStep no longer overwrites the level set by other methods.
    if (_volume >= 1.0f) _playStatus = "playing";
}

void SoundManager::HoldMusic(bool held) {
    // Remembered even without a source, so music started during a hold begins paused.
    _isMusicHeld = held;
    AudioSource* source = _source.Get();
    if (!source) return;
    if (held)
        source->Pause();
    else
        source->UnPause();
}

void SoundManager::SetInGame(bool inGame) {
    // Worked out from _musicVolume and not from the source's present level, so calling it twice
    // with true does not lower the music twice.
    ChangeMusicVolume(_musicVolume * (inGame ? kInGameMusicShare : 1.0f));
}
