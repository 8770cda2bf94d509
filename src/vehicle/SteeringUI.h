#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

/// Shows the steering widget of the chosen steering mode ("SteeringValue"
/// setting): element i of `steeringTypes` exactly when i is the setting.
/// Refreshed when enabled and on every settings change.
class SteeringUI : public Component {
public:
    std::vector<ObjectPtr<GameObject>> steeringTypes;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

private:
    EventConnections connections_;
};
