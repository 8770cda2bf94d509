#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioClip;

/// A named sound group of the audio package: what plays when the game asks
/// for "Horn", "Rain", "CityDay", "LeftTurnSignal"…
struct SoundGroupDefinition {
    std::string name;
    /// Played in turn, one per PlaySound.
    std::vector<std::shared_ptr<const AudioClip>> clips;
    bool loop = false;
    /// The group's own level, times the volume it is played at.
    float volume = 1.0f;
    /// Buses stop together; empty means a bus of the group's own name.
    std::string bus;
    /// Voices at once; the oldest gives way. A looping group plays one
    /// voice: asking again while it plays only sets its volume.
    int maxVoices = 4;
};

/// The audio package's calls, on the running Engine's AudioSystem. Without
/// an audio system they do nothing (and report false / 0).
///
///     SoundGroups::PlaySound("Horn", 1.0f);
///     SoundGroups::FadeOutAllOfSound("CityNight", 0.5f);
///     SoundGroups::SetGroupVolume("Rain", 0.18f);
///     SoundGroups::StopBus("LeftTurnSignal");
class SoundGroups {
public:
    static void Define(SoundGroupDefinition definition);
    static bool HasGroup(std::string_view group);
    /// Plays the group once (or starts its loop) at `volume` (0…1).
    /// False when there is no such group.
    static bool PlaySound(std::string_view group, float volume = 1.0f);
    /// Stops every group on the bus at once.
    static void StopBus(std::string_view bus);
    static void StopAllOfSound(std::string_view group);
    /// Lowers every voice of the group to silence over `seconds` of real
    /// time, then stops them.
    static void FadeOutAllOfSound(std::string_view group, float seconds);
    /// The group's level (0…1), for what plays now and later.
    static void SetGroupVolume(std::string_view group, float volume);
    static float GetGroupVolume(std::string_view group);
    static bool IsPlaying(std::string_view group);
    static int PlayingVoices(std::string_view group);
};
