#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/runtime/Random.h"

class BusLine;

/// The city's background sound: "CityDay" or "CityNight" by the line's
/// time of day, passengers talking in the cab ("Passengers", louder with
/// more aboard, full from five), now and then a city effect ("CityEffects",
/// a siren passing: a 2 % chance every 30 s) and the rain ("Rain", at most
/// 0.18, following the rain's loudness).
///
/// In the cab the city is heard at half its level; by night it is 0.3 of
/// that. One per run: the first made is the instance and survives scene
/// loads, a later one removes its object. The camera system calls
/// `SetInside` on every change of view, the rain `SetRainVolume` every frame.
class AmbientAudioManager : public Component {
public:
    static constexpr float kRainMostVolume = 0.18f;
    static constexpr float kNightLevel = 0.3f;
    static constexpr float kEffectVolume = 0.15f;
    static constexpr float kFadeSeconds = 0.5f;
    /// Passengers aboard for the full murmur.
    static constexpr int kFullMurmurPassengers = 5;

    std::string dayGroupName = "CityDay";
    std::string nightGroupName = "CityNight";
    std::string effectGroupName = "CityEffects";
    std::string rainGroupName = "Rain";
    std::string passengerGroupName = "Passengers";
    float ambientVolumeInside = 0.5f;
    float ambientVolumeOutside = 1.0f;
    float passengerVolume = 1.0f;
    float randomEffectReevaluationTime = 30.0f;
    float randomEffectProbability = 0.02f;

    static AmbientAudioManager* Instance() { return mInstance.Get(); }
    /// The cab view (true) or a view from outside.
    static void SetInside(bool inside);
    /// The rain's loudness, 0…1.
    static void SetRainVolume(float volume);

    void SetDayNight(bool isDay);
    void AdjustVolumes();
    void ApplyInside(bool inside);
    void ApplyRainVolume(float volume);
    void HandleOnBusLineSelected(BusLine* line);
    /// One step of the city effects' timer.
    void StepEffects(float seconds);

    bool IsDay() const { return mIsDay; }
    bool IsInside() const { return mIsInside; }
    bool IsRaining() const { return mIsRaining; }
    float RainVolume() const { return mRainVolume; }
    int EffectsPlayed() const { return effectsPlayed_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline ObjectPtr<AmbientAudioManager> mInstance;
    float mRandomEffectTimer = 0.0f;
    bool mIsDay = true;
    bool mIsInside = false;
    bool mIsRaining = false;
    float mRainVolume = 0.0f;
    int effectsPlayed_ = 0;
    bool started_ = false;
    Random::Stream effects_;
    EventConnections connections_;
};
