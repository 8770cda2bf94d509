/*
 * Answers questions about a bus without changing it: whether a stop action may start, and what
 * still keeps the bus standing. Vehicle asks the first before it opens, kneels or puts the
 * platform out, and the second on each update to learn when to let go.
 */
#include "vehicle/StopRules.h"

#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/Vehicle.h"

float StopRules::SpeedMps(const Vehicle& bus) {
    const GameObject* body = bus.engine ? bus.engine.Get() : bus.gameObject();
    const Rigidbody* rigidbody = body ? body->GetComponent<Rigidbody>() : nullptr;
    // A kinematic body, such as that of a kneeled bus, counts as standing.
    if (!rigidbody || rigidbody->IsKinematic()) return 0.0f;
    return glm::length(rigidbody->Velocity());
}

bool StopRules::PlatformOut(const Vehicle& bus) {
    for (const ObjectPtr<BusDoorPoint>& door : bus.doors) {
        if (door && door->isForWheel && door->isPlatformOpen) return true;
    }
    return false;
}

StopRules::Refusal StopRules::MayStartAction(const Vehicle& bus) {
    if (!bus._servingStop) return Refusal::NO_STOP;
    // Held by an action already open, the bus cannot have moved.
    if (bus.stopHold || bus._down) return Refusal::NONE;
    // Both bay sensors must be in: with one in, the answer is NOT_IN_BAY even at a standstill.
    if (bus.triggersActive < 2) return Refusal::NOT_IN_BAY;
    if (SpeedMps(bus) >= kStandingMps) return Refusal::ROLLING;
    return Refusal::NONE;
}

StopRules::Hold StopRules::HeldBy(const Vehicle& bus) {
    if (bus._doorsOpen > 0) return Hold::DOORS;
    if (PlatformOut(bus)) return Hold::PLATFORM;
    // `_down` turns false at the first step of raising, so `sDir` is needed to hold the bus until
    // the wheels are up.
    if (bus._down || bus.sDir != Vehicle::SuspensionDir::NONE) return Hold::KNEELING;
    if (bus.salePending) return Hold::SALE;
    return Hold::NONE;
}
