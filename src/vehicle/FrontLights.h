#pragma once
#include <vector>

#include "hubs/LightsTypes.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;
class Vehicle;

/// A bus's headlights, on a child of the bus (or a grandchild): on the
/// lights event of its own bus, the dipped beam `lightBeam` shows for
/// `LOW_BEAM`, the full beam `highBeam` for `HIGH_BEAM`, neither for `NONE`;
/// the `flares` glow with either beam, `flaresHigh` with the full beam only.
/// The bus's view draws the lamps from these objects.
class FrontLights : public Component {
public:
    ObjectPtr<GameObject> lightBeam;
    ObjectPtr<GameObject> highBeam;
    std::vector<ObjectPtr<GameObject>> flares;
    std::vector<ObjectPtr<GameObject>> flaresHigh;

    void OnEnable() override;
    void OnDisable() override;
    /// Handler of `TruckEvents.OnLightsChangedAction`.
    void HandleOnLightsChangedAction(Vehicle* vehicle, LightsTypes type);

private:
    Vehicle* OwnBus() const;
    EventConnections connections_;
};
