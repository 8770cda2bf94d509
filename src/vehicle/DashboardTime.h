#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"

/// The clock of the HUD and the dashboard: shows the time of day each
/// `HudEvents.OnTimeChangeAction` announces ("08:15") on the text of its
/// own object.
class DashboardTime : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void TimeChanged(int minutes, const std::string& timeString, float dayTime);

private:
    EventConnections connections_;
};
