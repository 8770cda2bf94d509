/*
 * Reads the game clock each frame and raises the time event only when the minute differs from the
 * last one sent. The clock is looked up lazily and kept.
 */
#include "vehicle/GameClockFeed.h"

#include <cstdio>

#include "hubs/HudEvents.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/Time.h"
#include "vehicle/GameTime.h"

namespace {
constexpr int kMinutesPerDay = GameTime::DAY * GameTime::HOUR;
/// Frames between two searches for a missing clock.
constexpr std::uint64_t kLookAgainFrames = 50;
}  // namespace

const GameTime* GameClockFeed::Clock() {
    if (const GameTime* clock = clock_.Get()) return clock;
    const std::uint64_t frame = Time::FrameCount();
    // The first search runs at once because looked_ is false. After a failed search at frame 100,
    // frames 101 to 149 return null and frame 150 searches again.
    if (looked_ && frame - lookedAtFrame_ < kLookAgainFrames) return nullptr;
    looked_ = true;
    lookedAtFrame_ = frame;
    // Found, never made: a feed must not start a clock of its own.
    clock_ = FindObjectOfType<GameTime>();
    return clock_.Get();
}

std::string GameClockFeed::TimeString(int minutesOfDay) {
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again: -1 becomes the last minute of the day.
    const int minutes = ((minutesOfDay % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / GameTime::HOUR,
                  minutes % GameTime::HOUR);
    return text;
}

void GameClockFeed::Update() {
    const GameTime* clock = Clock();
    if (!clock) return;
    const int minutes = clock->GameHour() * GameTime::HOUR + clock->GameMinute();
    // lastMinutes_ starts at -1, which no time of day equals, so the first reading is sent.
    if (minutes == lastMinutes_) return;
    lastMinutes_ = minutes;
    if (HudEvents* events = HudEvents::GetInstance())
        events->TimeChanged(minutes, TimeString(minutes),
                            static_cast<float>(minutes) / static_cast<float>(kMinutesPerDay));
}
