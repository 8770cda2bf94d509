/*
 * Keeps a door's open flag in step with its animation, and looks up free seats on its bus. The
 * flag changes even when no animator is set.
 */
#include "vehicle/BusDoorPoint.h"

#include "platform/animation/Animator.h"
#include "vehicle/BusSeatPoint.h"
#include "vehicle/Vehicle.h"

void BusDoorPoint::Open() {
    if (Animator* doorAnimation = animator.Get()) doorAnimation->Play("DoorOpen");
    isOpen = true;
}

void BusDoorPoint::Close() {
    if (Animator* doorAnimation = animator.Get()) doorAnimation->Play("DoorClose");
    isOpen = false;
}

BusSeatPoint* BusDoorPoint::GetSeat(bool searchWheel) const {
    const Vehicle* bus = GetComponentInParent<Vehicle>();
    const GameObject& root = bus ? *bus->gameObject() : *transform().Root()->gameObject();
    // The seat is not reserved here: the same one is returned until its `isAvailable` changes.
    for (BusSeatPoint* seat : root.GetComponentsInChildren<BusSeatPoint>(true)) {
        if (seat->isAvailable && seat->forWheelChair == searchWheel) return seat;
    }
    return nullptr;
}
