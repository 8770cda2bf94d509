/*
 * Turns the pitch, volume and one-shot names of a SoundController into sound from three audio
 * sources on one child object. Awake finds the controller and creates the sources, OnEnable
 * subscribes to the announced one-shots and OnDisable drops them. LateUpdate carries the engine
 * state over to the two looping voices, or stops both.
 */
#include "platform/vehicle/EngineSound.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/GameSounds.h"
#include "platform/runtime/GameObject.h"
#include "platform/vehicle/SoundController.h"

namespace {
AudioSource* PlacedSource(GameObject& object, const char* clip, bool loop, float reach) {
    AudioSource* source = object.AddComponent<AudioSource>();
    source->clip = clip ? GameSounds::Clip(clip) : nullptr;
    source->loop = loop;
    source->spatialBlend = 1.0f;
    source->minDistance = 4.0f;
    source->maxDistance = reach;
    return source;
}
}  // namespace

void EngineSound::Awake() {
    controller_ = GetComponent<SoundController>();
    if (!controller_) controller_ = GetComponentInChildren<SoundController>(true);
    GameObject* speaker = GameObject::Create("EngineSound", transform());
    // The distance is copied into the sources here, so a later change to `audibleDistance` moves
    // only the cut-off in LateUpdate, not the fade.
    hum_ = PlacedSource(*speaker, "EngineHum", true, audibleDistance);
    load_ = PlacedSource(*speaker, "EngineLoad", true, audibleDistance);
    // Has no clip of its own, since PlayShot hands one over with each call.
    shots_ = PlacedSource(*speaker, nullptr, false, audibleDistance);
}

void EngineSound::OnEnable() {
    if (SoundController* controller = controller_.Get()) {
        connections_.Listen(controller->oneShotPlayed,
                            [this](const std::string& clip) { PlayShot(clip); });
    }
}

void EngineSound::OnDisable() {
    connections_.DisconnectAll();
}

void EngineSound::PlayShot(const std::string& clipName) {
    AudioSource* shots = shots_.Get();
    if (!shots || !playsOneShots) return;
    // Any name but "door" gets the hydraulics clip, so "hydraulics" and "platform" sound the same.
    const char* clip = clipName == "door" ? "door" : "Hydraulics";
    shots->PlayOneShot(GameSounds::Clip(clip), 1.0f);
}

bool EngineSound::EngineHeard() const {
    const AudioSource* hum = hum_.Get();
    return hum && hum->isPlaying();
}

float EngineSound::HumPitch() const {
    const AudioSource* hum = hum_.Get();
    return hum ? hum->pitch : 0.0f;
}

float EngineSound::LoadVolume() const {
    const AudioSource* load = load_.Get();
    return load ? load->volume : 0.0f;
}

void EngineSound::LateUpdate() {
    AudioSource* hum = hum_.Get();
    AudioSource* load = load_.Get();
    const SoundController* controller = controller_.Get();
    if (!hum || !load || !controller) return;
    const AudioListener* listener = AudioListener::Active();
    // Without an active listener the vehicle counts as out of earshot.
    const bool near = listener && glm::distance(listener->transform().Position(),
                                                transform().Position()) < audibleDistance;
    // The controller reports pitch 0 when the engine is off or there is no drivetrain.
    const bool running = controller->EnginePitch() > 0.0f;
    if (!near || !running) {
        if (hum->isPlaying()) hum->Stop();
        if (load->isPlaying()) load->Stop();
        return;
    }
    // Idle is the hum alone; the load brings in the pull.
    const float span = std::max(controller->engineFullVolume - controller->engineIdleVolume, 1e-3f);
    // With idle volume 0.4 and full volume 1.0, an engine volume of 0.7 gives a pull of 0.5. The
    // floor on `span` avoids dividing by zero when the two volumes are equal.
    const float pull =
        std::clamp((controller->EngineVolume() - controller->engineIdleVolume) / span, 0.0f, 1.0f);
    hum->pitch = load->pitch = controller->EnginePitch();
    hum->volume = volume * (0.55f + 0.15f * pull);
    load->volume = volume * 0.8f * pull;
    // Started only after pitch and volume are set, so a voice coming back does not begin with
    // stale values.
    if (!hum->isPlaying()) hum->Play();
    if (!load->isPlaying()) load->Play();
}
