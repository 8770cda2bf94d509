/*
 * Sounds the current bus's horn on press and swaps the button's two faces on press and release,
 * even when there is no bus.
 */
#include "vehicle/Horn.h"

#include "core/GameController.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/Vehicle.h"

void Horn::Awake() {
    // With just one face assigned, its authored visibility stays until the first press.
    if (on && off) Show(false);
}

void Horn::OnPointerDown(PointerEventData&) {
    if (Vehicle* bus = GameController::CurrentVehicle()) bus->Horn();
    Show(true);
}

void Horn::OnPointerUp(PointerEventData&) {
    Show(false);
}

void Horn::Show(bool pressed) {
    if (GameObject* object = on.Get()) object->SetActive(pressed);
    if (GameObject* object = off.Get()) object->SetActive(!pressed);
}
