#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

/// Shows the gear widget of the chosen gearbox type ("GBType" setting):
/// element i of `shiftTypes` exactly when i is the setting. Refreshed before
/// the first frame and on every settings change.
class GearShiftUI : public Component {
public:
    std::vector<ObjectPtr<GameObject>> shiftTypes;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

private:
    EventConnections connections_;
};
