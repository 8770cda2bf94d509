/*
 * Keeps a list of the bays one sensor is inside and holds the bus's sensor count in step with it.
 * An accepted entry stores the collider, sets the current stop and activates the trigger. An exit
 * deactivates it only if that collider is found in the list, so the two calls stay paired.
 */
#include "busline/TruckCheckpoint.h"

#include <algorithm>

#include "busline/BusStop.h"
#include "busline/BusStopMark.h"
#include "busline/TerminalStopMark.h"
#include "core/GameController.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/Vehicle.h"

BusStop* TruckCheckpoint::StopOfBay(const Collider& bayTrigger) {
    const Transform* parent = bayTrigger.transform().Parent();
    if (!parent) return nullptr;
    const GameObject* marker = parent->gameObject();
    if (const auto* mark = marker->GetComponent<BusStopMark>()) return mark->busStop.Get();
    if (const auto* mark = marker->GetComponent<TerminalStopMark>()) return mark->busStop.Get();
    return nullptr;
}

bool TruckCheckpoint::EntersTheRightWay(const glm::vec3& forward, const Collider& bayTrigger) {
    // For a bay whose right axis is (1,0,0), a sensor facing (-1,0,0) gives -1 and is accepted,
    // one facing (1,0,0) gives 1 and is refused. Exactly sideways gives 0 and is accepted.
    return glm::dot(forward, bayTrigger.transform().Right()) <= 0.0f;
}

bool TruckCheckpoint::InBay() const {
    // Testing for an empty list would not do, since handles of destroyed bays stay in it until the
    // next accepted entry.
    return std::any_of(bays_.begin(), bays_.end(),
                       [](const ObjectPtr<Collider>& bay) { return bay.Get() != nullptr; });
}

void TruckCheckpoint::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(kBayTag)) return;
    if (!EntersTheRightWay(transform().Forward(), other)) return;
    std::erase_if(bays_, [](const ObjectPtr<Collider>& bay) { return !bay; });
    bays_.emplace_back(&other);
    if (GameController* game = GameController::GetInstance())
        game->currentBusStop = StopOfBay(other);
    if (Vehicle* bus = GameController::CurrentVehicle()) bus->ActivateTrigger();
}

void TruckCheckpoint::OnTriggerExit(Collider& other) {
    if (!other.CompareTag(kBayTag)) return;
    const auto entered = std::find_if(bays_.begin(), bays_.end(),
                                      [&other](const auto& bay) { return bay.Get() == &other; });
    // Leaving a bay does not touch currentBusStop here; only the sensor count changes.
    if (entered == bays_.end()) return;
    bays_.erase(entered);
    if (Vehicle* bus = GameController::CurrentVehicle()) bus->DeactivateTrigger();
}
