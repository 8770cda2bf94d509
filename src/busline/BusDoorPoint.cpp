#include "busline/BusDoorPoint.h"

#include "busline/BusSeatPoint.h"
#include "busline/detail/BusServiceLinks.h"
#include "vehicle/Vehicle.h"

using citybus::busline::BusServiceLinks;

void BusDoorPoint::Open() {
    BusServiceLinks::PlayAnimation(*gameObject(), "DoorOpen");
    isOpen = true;
}

void BusDoorPoint::Close() {
    BusServiceLinks::PlayAnimation(*gameObject(), "DoorClose");
    isOpen = false;
}

BusSeatPoint* BusDoorPoint::GetSeat(bool searchWheel) const {
    const Vehicle* bus = GetComponentInParent<Vehicle>();
    const GameObject& root = bus ? *bus->gameObject() : *transform().Root()->gameObject();
    for (BusSeatPoint* seat : root.GetComponentsInChildren<BusSeatPoint>(true)) {
        if (seat->isAvailable && seat->forWheelChair == searchWheel) return seat;
    }
    return nullptr;
}
