#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/ObjectPtr.h"

class AudioClip;
class AudioSource;

/// The game's music and named sounds, with the player's mutes and volumes.
///
/// Two sources: one for music, one for effects (both flat, made by
/// `GameSoundSetup` on the kept object "SoundManager"). Named clips are
/// registered once ("door", "honk", "tap", "wrench", "Hydraulics",
/// "IndicatorTick", "TicketPrinter", "Coins", "Beep", music "MenuMusic").
/// The player's options are stored in the settings store and written with
/// their defaults on first use: "MusicMute" and "SoundMute" (int, 0),
/// "MusicVolume" and "SoundVolume" (float, 1). The sound volume and mute
/// also set every other sound of the game (`AudioSystem::soundVolume`:
/// ambience, engines, traffic, the desk), applied at once.
///
/// For the HUD and the bus: plain calls, safe without audio or sources.
///
///     SoundManager& sound = SoundManager::getInstance();
///     sound.PlayOnce("door");                          // flat, once
///     sound.PlayOnceAt("door", doorPosition);          // from the world
///     sound.PlaySoundLoop(GameSounds::Clip("honk"));   // horn held…
///     sound.StopSoundLoop();                           // …and released
///     sound.SetSoundValue(0.5f);                       // options: stored, heard now
///     sound.MuteMusic(true);
///
/// The engine's and indicators' sounds belong to the vehicle
/// (`EngineSound`, the turn-signal sound groups); they follow the sound
/// volume and mute too.
class SoundManager {
public:
    static constexpr const char* kMusicMuteKey = "MusicMute";
    static constexpr const char* kSoundMuteKey = "SoundMute";
    static constexpr const char* kMusicVolumeKey = "MusicVolume";
    static constexpr const char* kSoundVolumeKey = "SoundVolume";
    /// The music's share in the game, against the menu.
    static constexpr float kInGameMusicShare = 0.25f;

    static SoundManager& getInstance();
    static SoundManager& GetInstance() { return getInstance(); }
    /// Forgets the manager (tests, a new run); the next use loads again.
    static void ResetInstance();

    void SetMusicSource(AudioSource* source);
    void SetSoundSource(AudioSource* source);
    /// First = music, second = effects.
    void SetAudioSources(const std::vector<AudioSource*>& sources);
    AudioSource* MusicSource() const;
    AudioSource* SoundSource() const;

    void SetMusic(const std::string& name, std::shared_ptr<const AudioClip> clip);
    void SetSound(const std::string& name, std::shared_ptr<const AudioClip> clip);
    bool HasSound(std::string_view name) const;
    bool HasMusic(std::string_view name) const;

    /// Loops `clip` on the music source at the music volume.
    void PlayMusic(std::shared_ptr<const AudioClip> clip);
    /// The music source's level now (the stored volume stays).
    void ChangeMusicVolume(float value);
    void MuteMusic(bool muted);
    void MuteSound(bool muted);
    bool IsMusicMuted() const { return _isMusicMuted; }
    bool IsSoundMuted() const { return _isSoundMuted; }
    /// Stored and applied at once.
    void SetMusicValue(float value);
    void SetSoundValue(float value);
    float GetMusicValue() const { return _musicVolume; }
    float GetSoundValue() const { return _soundVolume; }

    /// The named effect once on the effects source; nothing when unknown.
    void PlayOnce(std::string_view name);
    void PlayOnce(std::shared_ptr<const AudioClip> clip);
    /// The named effect once, heard from `position` in the world.
    void PlayOnceAt(std::string_view name, const glm::vec3& position);
    void PlaySoundLoop(std::shared_ptr<const AudioClip> clip);
    void StopSoundLoop();
    void PlaySound(std::shared_ptr<const AudioClip> clip);
    /// A music clip fades in from silence over a second (call `FadeStep`
    /// every frame); an effect plays if the effects source is idle.
    void Play(std::string_view name);
    void FadeStep(float seconds);
    const std::string& PlayStatus() const { return _playStatus; }

    /// The menu's music level, or a quarter of it in the game.
    void SetInGame(bool inGame);
    /// While the bus radio plays, the game's own music is held: the music
    /// source pauses (`PlayMusic` only changes its clip) and goes on where
    /// it was when the radio lets go. The radio plays at the music volume
    /// and keeps to the music mute itself.
    void HoldMusic(bool held);
    bool IsMusicHeld() const { return _isMusicHeld; }

private:
    SoundManager();
    void Load();
    void ApplySoundLevel() const;

    ObjectPtr<AudioSource> _source;
    ObjectPtr<AudioSource> _sourceSound;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _music;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _sounds;
    float _musicVolume = 1.0f;
    float _soundVolume = 1.0f;
    float _volume = 0.0f;
    std::string _playStatus = "stop";
    bool _isMusicMuted = false;
    bool _isSoundMuted = false;
    bool _isMusicHeld = false;

    static inline std::unique_ptr<SoundManager> _instance;
};
