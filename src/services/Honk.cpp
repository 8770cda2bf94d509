/*
 * Loops a clip while a pointer holds the component: presses, releases and disabling all lead to
 * OnPress, which starts or stops SoundManager's loop.
 */
#include "services/Honk.h"

#include "platform/audio/GameSounds.h"
#include "services/SoundManager.h"

void Honk::Awake() {
    if (!honk) honk = GameSounds::Clip("honk");
}

void Honk::OnDisable() {
    // Only a horn still held stops the loop, so disabling an idle one leaves SoundManager's loop
    // alone.
    if (sounding_) OnPress(false);
}

void Honk::OnPointerDown(PointerEventData&) {
    OnPress(true);
}

void Honk::OnPointerUp(PointerEventData&) {
    OnPress(false);
}

void Honk::OnPress(bool isDown) {
    sounding_ = isDown;
    SoundManager& sound = SoundManager::getInstance();
    if (isDown)
        sound.PlaySoundLoop(honk);
    else
        sound.StopSoundLoop();
}
