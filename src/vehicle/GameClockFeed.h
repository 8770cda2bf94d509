#pragma once
#include <cstdint>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class GameTime;

/// Tells the clocks of the HUD and the dashboard the time of day: whenever
/// the game clock (`GameTime`, the atmosphere's) turns to a new minute it
/// raises `HudEvents.OnTimeChangeAction` with the minutes since midnight,
/// "HH:MM" and the share of the day gone (0…1). With no game clock in the
/// scenes it says nothing.
class GameClockFeed : public Component {
public:
    /// "07:05" for 425 minutes.
    static std::string TimeString(int minutesOfDay);

    void Update() override;

private:
    /// The game clock, looked for again now and then while there is none.
    const GameTime* Clock();

    ObjectPtr<GameTime> clock_;
    bool looked_ = false;
    std::uint64_t lookedAtFrame_ = 0;
    int lastMinutes_ = -1;
};
