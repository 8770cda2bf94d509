/*
 * Flips `isActive` on each click, even when no signals are set.
 */
#include "vehicle/Siren.h"

#include "platform/runtime/GameObject.h"

void Siren::OnClick() {
    isActive = !isActive;
    if (GameObject* signals = emergencySignals.Get()) signals->SetActive(isActive);
}
