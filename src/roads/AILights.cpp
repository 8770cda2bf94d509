/*
 * Blinks one side's yellow lamps from a routine: a turn signal clears the previous one, fills the
 * blinking set and starts the routine that flips it.
 */
#include "roads/AILights.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Waits.h"

namespace {

void Show(GameObject* lamp, bool lit) {
    if (lamp) lamp->SetActive(lit);
}

}  // namespace

void AILights::HandleOnTurnLeftStart() {
    StartBlinking(yellowFL.Get(), yellowRL.Get());
}

void AILights::HandleOnTurnRightStart() {
    StartBlinking(yellowFR.Get(), yellowRR.Get());
}

void AILights::StartBlinking(GameObject* front, GameObject* rear) {
    // Clears the other side first: a right signal right after a left one could otherwise leave
    // left lamps lit, since the routine only touches the new set.
    HandleOnTurnEnd();
    _activeLights.clear();
    if (front) _activeLights.emplace_back(front);
    if (rear) _activeLights.emplace_back(rear);
    StartRoutine("BlinkLights", BlinkLights());
}

void AILights::HandleOnTurnEnd() {
    StopRoutine("BlinkLights");
    // With the phase reset, the next signal's first flip lights its lamps.
    _isActive = false;
    Show(yellowFL.Get(), false);
    Show(yellowFR.Get(), false);
    Show(yellowRL.Get(), false);
    Show(yellowRR.Get(), false);
}

Routine AILights::BlinkLights() {
    co_await WaitForSeconds(kBlinkHalfPeriod);
    while (true) {
        _isActive = !_isActive;
        for (const ObjectPtr<GameObject>& lamp : _activeLights)
            Show(lamp.Get(), _isActive);
        co_await WaitForSeconds(kBlinkHalfPeriod);
    }
}
