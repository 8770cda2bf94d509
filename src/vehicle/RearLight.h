#pragma once
#include "hubs/LightsTypes.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;
class Vehicle;

/// The rear lamps' glow: off at first, on with the headlights (either beam).
class RearLight : public Component {
public:
    ObjectPtr<GameObject> flare;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Handler of `TruckEvents.OnLightsChangedAction`.
    void LightsChanged(Vehicle* vehicle, LightsTypes type);

private:
    EventConnections connections_;
};
