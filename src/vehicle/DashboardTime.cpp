#include "vehicle/DashboardTime.h"

#include "hubs/HudEvents.h"
#include "platform/ui/Text.h"

void DashboardTime::OnEnable() {
    connections_.Connect(HudEvents::OnTimeChangeAction, this, &DashboardTime::TimeChanged);
}

void DashboardTime::OnDisable() {
    connections_.DisconnectAll();
}

void DashboardTime::TimeChanged(int, const std::string& timeString, float) {
    if (Text* text = GetComponent<Text>(); text && text->text() != timeString)
        text->SetText(timeString);
}
