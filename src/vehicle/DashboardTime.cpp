/*
 * Writes the announced time of day to the Text on its own object, and fills it from the clock on
 * being enabled through the same handler.
 */
#include "vehicle/DashboardTime.h"

#include "hubs/HudEvents.h"
#include "platform/runtime/FindObjects.h"
#include "platform/ui/Text.h"
#include "vehicle/GameClockFeed.h"
#include "vehicle/GameTime.h"

void DashboardTime::OnEnable() {
    connections_.Connect(HudEvents::OnTimeChangeAction, this, &DashboardTime::TimeChanged);
    // Shown again (the cab's dashboard): the time now, not at the next minute.
    if (const GameTime* clock = FindObjectOfType<GameTime>()) {
        const int minutes = clock->GameHour() * GameTime::HOUR + clock->GameMinute();
        TimeChanged(minutes, GameClockFeed::TimeString(minutes), 0.0f);
    }
}

void DashboardTime::OnDisable() {
    connections_.DisconnectAll();
}

void DashboardTime::TimeChanged(int, const std::string& timeString, float) {
    // An unchanged string is not set again, and an object without a Text is passed over.
    if (Text* text = GetComponent<Text>(); text && text->text() != timeString)
        text->SetText(timeString);
}
