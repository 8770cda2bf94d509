#pragma once
#include "hubs/LightsTypes.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"

class Vehicle;

/// A headlight lamp of the HUD: its image is lit exactly while the bus's
/// lights are at `iconType`.
class LightsIcon : public Component {
public:
    LightsTypes iconType = LightsTypes::LOW_BEAM;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Handler of `TruckEvents.OnLightsChangedAction`.
    void LightsChanged(Vehicle* vehicle, LightsTypes type);

private:
    EventConnections connections_;
};
