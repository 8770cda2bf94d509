/*
 * Plays the city's day or night sound, the passengers' murmur, the rain and the chance effects
 * through named SoundGroups, keeping only flags and levels of its own. The line-selected event,
 * the static setters and Update change that state; a new time of day or a new view then goes
 * through AdjustVolumes, which works out the group levels again. Awake has to claim mInstance
 * first, since the static setters do nothing while there is no instance.
 */
#include "vehicle/AmbientAudioManager.h"

#include <algorithm>

#include "core/ControlledLine.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "platform/audio/SoundGroups.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "vehicle/Vehicle.h"

namespace {
/// Salt of the city effects' stream ("city").
constexpr std::uint64_t kEffectsSalt = 0x63697479ULL;

// Counts zero without a game controller or a current vehicle, so the murmur is then simply silent.
int PassengersAboard() {
    GameController* game = GameController::GetInstance();
    const Vehicle* bus = game ? game->currentVehicle.Get() : nullptr;
    return bus ? bus->passengersCount : 0;
}
}  // namespace

void AmbientAudioManager::SetInside(bool inside) {
    if (AmbientAudioManager* manager = mInstance.Get()) manager->ApplyInside(inside);
}

void AmbientAudioManager::SetRainVolume(float volume) {
    if (AmbientAudioManager* manager = mInstance.Get()) manager->ApplyRainVolume(volume);
}

void AmbientAudioManager::Awake() {
    // A second manager gives up here before it touches mInstance or the effects' stream, so the
    // first keeps running undisturbed.
    if (AmbientAudioManager* other = mInstance.Get(); other && other != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    mInstance = this;
    SceneManager::DontDestroyOnLoad(gameObject());
    effects_ = Random::Fork(kEffectsSalt);
}

// When a line was already chosen, started_ is set and its time of day stands; setting it again
// here would start the sound twice.
void AmbientAudioManager::Start() {
    // The city is heard from the start; the line chosen later sets its time of day.
    if (mInstance.Get() == this && !started_) SetDayNight(mIsDay);
}

void AmbientAudioManager::OnEnable() {
    connections_.Connect(GameEvents::OnBusLineSelected, this,
                         &AmbientAudioManager::HandleOnBusLineSelected);
}

void AmbientAudioManager::OnDisable() {
    connections_.DisconnectAll();
}

void AmbientAudioManager::OnDestroy() {
    // A surplus manager being destroyed must not silence the groups the living instance plays.
    if (mInstance.Get() != this) return;
    for (const std::string* group :
         {&dayGroupName, &nightGroupName, &rainGroupName, &passengerGroupName})
        SoundGroups::StopAllOfSound(*group);
    mInstance = nullptr;
}

void AmbientAudioManager::HandleOnBusLineSelected(BusLine* line) {
    // With no line, or one that is not a ControlledLine, the cast gives null and the city plays by
    // day.
    const ControlledLine* played = ObjectPtr<BusLine>::FromAddress(line).As<ControlledLine>();
    SetDayNight(!played || !played->AtNight());
}

void AmbientAudioManager::SetDayNight(bool isDay) {
    mIsDay = isDay;
    started_ = true;
    SoundGroups::PlaySound(isDay ? dayGroupName : nightGroupName, 1.0f);
    SoundGroups::FadeOutAllOfSound(isDay ? nightGroupName : dayGroupName, kFadeSeconds);
    AdjustVolumes();
}

void AmbientAudioManager::ApplyInside(bool inside) {
    // Set before AdjustVolumes, which picks the inside or outside level by this flag.
    mIsInside = inside;
    if (inside) {
        const float share = std::clamp(PassengersAboard() * 0.2f, 0.0f, 1.0f);
        SoundGroups::PlaySound(passengerGroupName, passengerVolume * share);
    } else {
        SoundGroups::FadeOutAllOfSound(passengerGroupName, kFadeSeconds);
    }
    AdjustVolumes();
}

void AmbientAudioManager::AdjustVolumes() {
    const float a = mIsInside ? ambientVolumeInside : ambientVolumeOutside;
    if (mIsInside) {
        // The murmur grows with the passengers aboard, full from five.
        const float share =
            std::clamp(PassengersAboard() / static_cast<float>(kFullMurmurPassengers), 0.0f, 1.0f);
        SoundGroups::SetGroupVolume(passengerGroupName, passengerVolume * share);
    }
    // Only the group now playing is set; the other may still be fading out. By night in the cab
    // the default level is 0.5 * 0.3 = 0.15.
    SoundGroups::SetGroupVolume(mIsDay ? dayGroupName : nightGroupName,
                                a * (mIsDay ? 1.0f : kNightLevel));
    ApplyRainVolume(a * mRainVolume);
}

void AmbientAudioManager::ApplyRainVolume(float volume) {
    mRainVolume = volume;
    // A loudness of 0.5 is heard at 0.5 * 0.18 = 0.09, and anything above 1 stays at 0.18.
    const float heard = std::clamp(volume, 0.0f, 1.0f) * kRainMostVolume;
    if (heard != 0.0f) {
        // The flag lets the sound start once as the rain begins; later calls only move the group's
        // volume.
        if (!mIsRaining) {
            mIsRaining = true;
            SoundGroups::PlaySound(rainGroupName, 1.0f);
        }
        SoundGroups::SetGroupVolume(rainGroupName, heard);
    } else if (mIsRaining) {
        SoundGroups::FadeOutAllOfSound(rainGroupName, kFadeSeconds);
        mIsRaining = false;
    }
}

void AmbientAudioManager::Update() {
    StepEffects(Time::DeltaTime());
    // The murmur follows the passengers boarding and leaving.
    if (mIsInside)
        SoundGroups::SetGroupVolume(
            passengerGroupName,
            passengerVolume * std::clamp(PassengersAboard() * 0.2f, 0.0f, 1.0f));
}

void AmbientAudioManager::StepEffects(float seconds) {
    mRandomEffectTimer += seconds;
    if (mRandomEffectTimer > randomEffectReevaluationTime) {
        // Starts again from zero and drops any overshoot, so even a very long frame draws at most
        // once.
        mRandomEffectTimer = 0.0f;
        if (effects_.Value() < randomEffectProbability) {
            SoundGroups::PlaySound(effectGroupName, kEffectVolume);
            ++effectsPlayed_;
        }
    }
}
