#pragma once
#include <glm/glm.hpp>

class GameObject;

/// The atmosphere of a city scene, one call for every scene that plays a
/// city: the game clock (`GameTime`), day and night by the line
/// (`DayNight`), the weather (`RainFollower`, and with views the rain's
/// particles from `RainCreator`), the city's background sound
/// (`AmbientAudioManager`, the one of the run), and with views the clouds
/// drifting over the city (`SkyClouds`, a square of the city's extent).
///
/// Headless runs get the same clock, day/night and weather decisions (the
/// weather's draws never touch the game's `Random` sequence), only nothing
/// to draw.
class AtmosphereSceneBuilder {
public:
    struct Parts {
        GameObject* weather = nullptr;
        GameObject* clouds = nullptr;
    };
    /// `centre` and `extent` (metres across) of the city's streets.
    static Parts Build(const glm::vec3& centre, float extent, bool views);
};
