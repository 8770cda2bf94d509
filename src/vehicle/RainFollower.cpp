/*
 * Runs the weather in two layers. The `checkRain` routine only decides, setting `activateRain`
 * through `Decide`; `Update` then moves the emission, glass water, volume and street wetness
 * towards that decision frame by frame. `LateUpdate` separately keeps the drops near the camera.
 * The selection handlers restart or hide the rain, and the wiper events only set a flag that
 * `SetGlass` applies at its next call.
 */
#include "vehicle/RainFollower.h"

#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Shader.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Waits.h"
#include "vehicle/AmbientAudioManager.h"
#include "vehicle/RainCreator.h"
#include "vehicle/Vehicle.h"

namespace {
/// Salt of the weather's stream ("rain").
constexpr std::uint64_t kWeatherSalt = 0x7261696eULL;

Vehicle* CurrentVehicle() {
    GameController* game = GameController::GetInstance();
    return game ? game->currentVehicle.Get() : nullptr;
}
}  // namespace

void RainFollower::OnEnable() {
    connections_.Connect(GameEvents::OnVehicleSelected, this,
                         &RainFollower::HandleOnVehicleSelected);
    connections_.Connect(GameEvents::OnVehicleSelectStart, this,
                         &RainFollower::HandleOnVehicleSelectStart);
    connections_.Connect(GameEvents::OnBusLineSelected, this,
                         &RainFollower::HandleOnBusLineSelected);
    connections_.Listen(GameEvents::OnVehicleWipersTurnOn, [this](Vehicle*) { wipersOn_ = true; });
    connections_.Listen(GameEvents::OnVehicleWipersTurnOff,
                        [this](Vehicle*) { wipersOn_ = false; });
}

void RainFollower::OnDisable() {
    connections_.DisconnectAll();
}

void RainFollower::HandleOnVehicleSelected(Vehicle* vehicle) {
    Init();
    // `Init` has taken the game's current vehicle; the bus named by the event takes precedence.
    if (vehicle) truckTransform = &vehicle->transform();
}

void RainFollower::HandleOnVehicleSelectStart(Vehicle*) {
    ShowRain(false);
}

void RainFollower::HandleOnBusLineSelected(BusLine*) {
    Init();
}

// Restarts the decisions but not the fade: the particle count and cutoff keep their values, so
// leftover wetness still dries out afterwards. Rain and rain glass are switched off here and come
// back if the first draw is rain.
void RainFollower::Init() {
    canCheck = false;
    isInit = true;
    if (Vehicle* bus = CurrentVehicle()) {
        truckTransform = &bus->transform();
        bus->SetRainGlass(false);
    }
    rainTransform = &transform();
    ShowRain(false);
    decisions_ = Random::Fork(kWeatherSalt);
    firstDecision_ = true;
    // The routine never ends by itself, so the old one must be stopped or two loops would draw
    // from the same stream.
    StopRoutine("checkRain");
    StartRoutine("checkRain", checkRain());
}

Routine RainFollower::checkRain() {
    while (true) {
        Decide();
        co_await WaitForSeconds{kDecisionSeconds};
    }
}

void RainFollower::Decide() {
    // The upper bound is exclusive. After `Init`, `isRaining` may still be true from the previous
    // weather; `firstDecision_` makes that first draw use the dry odds of 1 in 3 anyway.
    const int draw = decisions_.Range(0, (isRaining && !firstDecision_) ? 2 : 3);
    firstDecision_ = false;
    if (draw == 0) {
        isRaining = true;
        RainActivate();
    } else {
        isRaining = false;
        RainDisactivate();
    }
}

void RainFollower::RainActivate() {
    ShowRain(true);
    activateRain = true;
    if (Vehicle* bus = CurrentVehicle()) bus->SetRainGlass(true);
    SetGlass(0.0f);
}

// The drops stay visible here, because `FadeRain` hides them once the emission has reached 0.
void RainFollower::RainDisactivate() {
    activateRain = false;
    SetGlass(0.0f);
}

void RainFollower::Update() {
    // Without a bus the fade stands still at its current values.
    if (!CurrentVehicle()) return;
    FadeRain(activateRain ? RainFadeDir::RainFadeIn : RainFadeDir::RainFadeOut, Time::DeltaTime());
}

void RainFollower::FadeRain(RainFadeDir direction, float seconds) {
    const float step = seconds * rainMultiplier;
    if (direction == RainFadeDir::RainFadeIn) {
        if (currentParticlesCount < rainIntensity) {
            // Count and cutoff rise together. At 60 frames a second a step is 150 / 60 = 2.5
            // units, so 0 to 800 takes 320 frames.
            currentParticlesCount += step;
            currentRainCutoff += step;
            currentRainVolume = currentParticlesCount / rainIntensity;
            SetGlass(currentRainVolume);
        }
        // Tested after the step, in the same frame, so an overshoot is cut before the emission is
        // set: 799 + 2.5 = 801.5 becomes 800. At full rain this runs every frame, which is how a
        // wiper switch reaches the glass.
        if (currentParticlesCount >= rainIntensity) {
            SetGlass(1.0f);
            currentRainVolume = 1.0f;
            currentParticlesCount = currentRainCutoff = rainIntensity;
        }
    } else {
        // Only the count falls in this branch; the cutoff holds its value until a later frame
        // enters the drying branch below.
        if (currentParticlesCount > 0.0f) {
            currentParticlesCount -= step;
            currentRainVolume = std::max(currentParticlesCount, 0.0f) / rainIntensity;
            SetGlass(currentRainVolume);
            if (currentParticlesCount <= 0.0f) {
                SetGlass(0.0f);
                currentParticlesCount = 0.0f;
                currentRainVolume = 0.0f;
                ShowRain(false);
            }
        } else if (currentRainCutoff > 0.0f) {
            // The glass dries slower than the rain stops (whole units, as authored).
            const float drying = static_cast<float>(static_cast<int>(rainMultiplier) / 8);
            // With the defaults 150 / 8 gives 18 units a second, so 800 units dry in about 44 s.
            // `rainMultiplier` must be at least 8, since a smaller one gives 0 and the glass would
            // never dry.
            currentRainCutoff -= seconds * drying;
            SetGlass(std::max(currentRainCutoff, 0.0f) / rainIntensity);
            if (currentRainCutoff <= 0.0f) {
                SetGlass(0.0f);
                currentRainCutoff = 0.0f;
                if (Vehicle* bus = CurrentVehicle()) bus->SetRainGlass(false);
            }
        }
    }
    SetEmission(currentParticlesCount);
    AmbientAudioManager::SetRainVolume(currentRainVolume);
    // The streets are wet while it rains and dry with the glass.
    Shader::SetGlobalFloat("_Wetness", std::max(currentRainCutoff, 0.0f) / rainIntensity);
}

// Looked up on demand because the creator's instance is null until the creator has been enabled; a
// null result is simply tried again at the next call.
GameObject* RainFollower::RainObject() {
    if (!rain.Get())
        if (RainCreator* creator = GetComponentInChildren<RainCreator>(true))
            rain = creator->instance;
    return rain.Get();
}

void RainFollower::LateUpdate() {
    GameObject* drops = RainObject();
    Camera* camera = Camera::main();
    if (!drops || !camera) return;
    const Transform& eye = camera->transform();
    glm::vec3 ahead = eye.Forward();
    ahead.y = 0.0f;
    // Looking straight up or down leaves almost no horizontal part, and normalizing a zero vector
    // would give NaN positions. Otherwise an eye at (0, 3, 0) facing +z puts the rain at (0, 15,
    // 10).
    if (glm::length(ahead) > 1e-3f) ahead = glm::normalize(ahead) * kRainAhead;
    drops->transform().SetPosition(eye.Position() + ahead + glm::vec3(0.0f, kRainHeight, 0.0f));
}

void RainFollower::SetGlass(float water) {
    // Recorded even without a bus or glass material. With the wipers on, 0.8 becomes 0.2.
    glassWater_ = water * (wipersOn_ ? kWipedWater : 1.0f);
    if (Vehicle* bus = CurrentVehicle(); bus && bus->glassMaterial)
        bus->glassMaterial->SetFloat("_Cutoff", glassWater_);
}

void RainFollower::SetEmission(float rate) {
    if (GameObject* drops = RainObject())
        if (ParticleSystem* particles = drops->GetComponent<ParticleSystem>())
            particles->emissionRate = rate;
}

void RainFollower::ShowRain(bool shown) {
    if (GameObject* drops = RainObject()) drops->SetActive(shown);
}
