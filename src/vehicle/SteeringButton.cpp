/*
 * Passes presses and releases to the shared `Controllers`, looked up at each event; without one
 * the touch is ignored.
 */
#include "vehicle/SteeringButton.h"

#include "vehicle/Controllers.h"

void SteeringButton::OnPointerDown(PointerEventData&) {
    Press();
}

void SteeringButton::OnPointerUp(PointerEventData&) {
    Release();
}

void SteeringButton::Press() {
    Controllers* controls = Controllers::getInstance();
    if (!controls) return;
    if (direction == TurnDirections::LEFT) {
        controls->setSteerLeft();
    } else {
        controls->setSteerRight();
    }
}

// Reads `direction` again, so it must not change while the button is held, or the other side would
// be released.
void SteeringButton::Release() {
    Controllers* controls = Controllers::getInstance();
    if (!controls) return;
    if (direction == TurnDirections::LEFT) {
        controls->unsetSteerLeft();
    } else {
        controls->unsetSteerRight();
    }
}
