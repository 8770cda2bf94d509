#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/runtime/Random.h"

class GameObject;
class Transform;
class Vehicle;

/// Rain that comes and goes while a line is driven. Every `Init` (the bus
/// chosen, a line started) restarts the weather: at once, and then every
/// 60 s, a draw decides — from {0, 1, 2} while dry, from {0, 1} while it
/// rains, 0 meaning rain — so rain starts with a chance of 1/3 a minute
/// and goes on with 1/2.
///
/// Each frame the rain fades in or out at `rainMultiplier` emission units a
/// second (5.3 s with the defaults), setting the rain particles' emission,
/// the water on the current bus's windshield (its glass material's
/// "_Cutoff" 0…1; the wipers, while they run, keep a quarter of it) and the
/// rain's loudness (`AmbientAudioManager::SetRainVolume`). Once the rain
/// has stopped the windshield dries eight times slower. The rain object
/// follows the main camera, so it falls wherever the player looks.
///
/// The decisions draw from a stream of their own forked from the game's
/// seeded `Random` at each `Init`: the same seed brings the same weather,
/// and the traffic draws the same numbers with rain as without.
class RainFollower : public Component {
public:
    enum class RainFadeDir { RainFadeIn = 0, RainFadeOut = 1 };
    static constexpr float kDecisionSeconds = 60.0f;
    /// Share of the windshield's water left while the wipers run.
    static constexpr float kWipedWater = 0.25f;
    /// Where the rain falls from, above and ahead of the camera.
    static constexpr float kRainHeight = 12.0f;
    static constexpr float kRainAhead = 10.0f;

    /// The object with the rain's particle system.
    ObjectPtr<GameObject> rain;
    float rainIntensity = 800.0f;
    float rainMultiplier = 150.0f;
    float currentParticlesCount = 0.0f;
    float currentRainCutoff = 0.0f;
    float currentRainVolume = 0.0f;
    bool activateRain = false;
    bool isRaining = false;
    bool isInit = false;
    bool canCheck = false;
    ObjectPtr<Transform> truckTransform;
    ObjectPtr<Transform> rainTransform;

    void Init();
    void RainActivate();
    void RainDisactivate();
    /// One frame of the fade, `seconds` long.
    void FadeRain(RainFadeDir direction, float seconds);
    /// One weather decision (the routine makes one a minute).
    void Decide();
    /// The water shown on the glass now, 0…1.
    float GlassWater() const { return glassWater_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    void HandleOnVehicleSelected(Vehicle* vehicle);
    void HandleOnVehicleSelectStart(Vehicle* vehicle);
    void HandleOnBusLineSelected(class BusLine* line);

private:
    Routine checkRain();
    void SetGlass(float water);
    void SetEmission(float rate);
    void ShowRain(bool shown);
    /// `rain`, or the rain its `RainCreator` child made.
    GameObject* RainObject();

    Random::Stream decisions_;
    bool firstDecision_ = true;
    bool wipersOn_ = false;
    float glassWater_ = 0.0f;
    EventConnections connections_;
};
