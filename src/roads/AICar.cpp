/*
 * Saves the car's pose in `Start` for `Restart`, which before that would use the origin,
 * unrotated.
 */
#include "roads/AICar.h"

#include "platform/runtime/GameObject.h"

void AICar::Start() {
    initPosition = transform().Position();
    initRotation = transform().Rotation();
}

void AICar::Restart() {
    transform().SetPositionAndRotation(initPosition, initRotation);
    gameObject()->SendMessage("restartMover", SendMessageOptions::DontRequireReceiver);
}
