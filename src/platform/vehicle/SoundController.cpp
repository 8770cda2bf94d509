/*
 * Each physics step maps the drivetrain's speed to a pitch and its load to a volume, which
 * EngineSound reads; one-shots are counted, then announced by name.
 */
#include "platform/vehicle/SoundController.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/vehicle/Drivetrain.h"

void SoundController::FixedUpdate() {
    const Drivetrain* drivetrain = GetComponentInParent<Drivetrain>();
    if (!drivetrain || !drivetrain->EngineStarted()) {
        enginePitch_ = 0.0f;
        engineVolume_ = 0.0f;
        return;
    }
    const CarEngine& engine = drivetrain->engine;
    const float span = std::max(engine.maxRpm - engine.idleRpm, 1.0f);
    // With idle at 800 and maximum at 6000 rpm, 3400 rpm gives 0.5, hence pitch 1.2 between 0.6
    // and 1.8.
    const float speed = std::clamp((drivetrain->Rpm() - engine.idleRpm) / span, 0.0f, 1.0f);
    enginePitch_ = engineMinPitch + (engineMaxPitch - engineMinPitch) * speed;
    engineVolume_ =
        engineIdleVolume + (engineFullVolume - engineIdleVolume) * drivetrain->EngineLoad();
}

void SoundController::PlayOneShotDoor() {
    ++doorSounds_;
    oneShotPlayed.Invoke("door");
}

void SoundController::PlayOneShotHydraulics() {
    ++hydraulicsSounds_;
    oneShotPlayed.Invoke("hydraulics");
}

void SoundController::PlayOneShotPlatform() {
    // Platform sounds share the hydraulics counter; only the announced name differs.
    ++hydraulicsSounds_;
    oneShotPlayed.Invoke("platform");
}
