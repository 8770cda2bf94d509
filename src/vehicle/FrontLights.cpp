/*
 * Switches a bus's beam and flare objects to match the lights event. The event is shared by all
 * buses, so the handler first checks that it concerns the bus this component hangs under.
 */
#include "vehicle/FrontLights.h"

#include "hubs/TruckEvents.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "vehicle/Vehicle.h"

void FrontLights::OnEnable() {
    connections_.Connect(TruckEvents::OnLightsChangedAction, this,
                         &FrontLights::HandleOnLightsChangedAction);
}

void FrontLights::OnDisable() {
    connections_.DisconnectAll();
}

// Tries the parent, then the grandparent, and looks no higher; null means neither holds a Vehicle.
Vehicle* FrontLights::OwnBus() const {
    const Transform* parent = transform().Parent();
    if (!parent) return nullptr;
    if (Vehicle* bus = parent->gameObject()->GetComponent<Vehicle>()) return bus;
    const Transform* grandparent = parent->Parent();
    return grandparent ? grandparent->gameObject()->GetComponent<Vehicle>() : nullptr;
}

void FrontLights::HandleOnLightsChangedAction(Vehicle* vehicle, LightsTypes type) {
    // The null test is needed because OwnBus can also return null, and two nulls would compare as
    // equal.
    if (!vehicle || vehicle != OwnBus()) return;
    const auto show = [](const ObjectPtr<GameObject>& object, bool shown) {
        if (GameObject* o = object.Get()) o->SetActive(shown);
    };
    show(lightBeam, type == LightsTypes::LOW_BEAM);
    show(highBeam, type == LightsTypes::HIGH_BEAM);
    for (const ObjectPtr<GameObject>& flare : flares)
        show(flare, type != LightsTypes::NONE);
    for (const ObjectPtr<GameObject>& flare : flaresHigh)
        show(flare, type == LightsTypes::HIGH_BEAM);
}
