/*
 * Passes the one-shot names raised by the bus's SoundController to SoundManager, played at this
 * object's position. Awake must find the controller before OnEnable can listen to it; without one,
 * nothing is connected. Awake also turns off one-shots in the EngineSound components, so a shot is
 * not played twice.
 */
#include "services/BusSounds.h"

#include "platform/runtime/GameObject.h"
#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/SoundController.h"
#include "services/SoundManager.h"

void BusSounds::Awake() {
    controller_ = GetComponent<SoundController>();
    if (!controller_) controller_ = GetComponentInChildren<SoundController>(true);
    // The engine's own speaker leaves the one-shots to this.
    for (EngineSound* engine : GetComponentsInChildren<EngineSound>(true))
        engine->playsOneShots = false;
}

void BusSounds::OnEnable() {
    if (SoundController* controller = controller_.Get())
        connections_.Listen(controller->oneShotPlayed,
                            [this](const std::string& shot) { Play(shot); });
}

void BusSounds::OnDisable() {
    connections_.DisconnectAll();
}

const char* BusSounds::ClipFor(const std::string& shot) {
    // Every name other than "door" gets the hydraulics clip, even an unknown one.
    return shot == "door" ? "door" : "Hydraulics";
}

void BusSounds::Play(const std::string& shot) {
    SoundManager::getInstance().PlayOnceAt(ClipFor(shot), transform().Position());
}
