#pragma once
#include "hubs/CollisionTypes.h"
#include "hubs/LightsTypes.h"
#include "hubs/NamedInstance.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

class Vehicle;

/// Event hub of the vehicle's state: engine, fuel, lights, accidents. Lives
/// on the scene object "TruckEvents", kept across scene loads. Subscribe to
/// the static events; raise through `TruckEvents::GetInstance()`.
class TruckEvents : public Component {
public:
    enum class EngineEventTypes { START = 0, STARTED = 1, STOP = 2, STOPPED = 3 };

    static inline Event<EngineEventTypes> OnEngineAction;
    static inline Event<float> OnFuelChangeAction;
    static inline Event<CollisionTypes> OnCollisionOccurAction;
    static inline Event<Vehicle*, LightsTypes> OnLightsChangedAction;
    static inline Event<> OnAccidentAction;
    static inline Event<> OnTruckChangeAction;

    /// The hub on the scene object "TruckEvents", or null while it is absent.
    static TruckEvents* GetInstance() { return _instance.Get(); }

    void Awake() override;

    void EngineAction(EngineEventTypes type) { OnEngineAction.Invoke(type); }
    void FuelChanged(float percent) { OnFuelChangeAction.Invoke(percent); }
    void CollisionOccured(CollisionTypes type) { OnCollisionOccurAction.Invoke(type); }
    void LightsChanged(Vehicle* vehicle, LightsTypes type) {
        OnLightsChangedAction.Invoke(vehicle, type);
    }
    void Accident() { OnAccidentAction.Invoke(); }
    void TruckChanged() { OnTruckChangeAction.Invoke(); }

private:
    static inline NamedInstance<TruckEvents> _instance{"TruckEvents"};
};
