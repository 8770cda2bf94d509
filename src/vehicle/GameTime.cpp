/*
 * Keeps one count of game seconds, `_GameClock`, and derives the day, hour, minute and second from
 * it on demand, so these parts can't drift from one another. `Awake` registers the single instance
 * and may preset the clock, `Start` settles the speed, and `Update` then adds each frame's time
 * multiplied by that speed. `Start` writes the speed in each of its branches, so a scale or day
 * length set through the setters before it runs is overwritten.
 */
#include "vehicle/GameTime.h"

#include <cmath>

#include "platform/runtime/Debug.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace {
/// Whole units of `clockInDays × perDay`, modulo `modulo`.
int Part(double clockInDays, double perDay, int modulo) {
    // The small addition absorbs rounding from the division into days: a product of 24.9999999999
    // hours still floors to 25, and modulo 24 that is hour 1.
    const double units = std::floor(clockInDays * perDay + 1e-9);
    return static_cast<int>(std::fmod(units, static_cast<double>(modulo)));
}
}  // namespace

GameTime* GameTime::Instance() {
    if (GameTime* clock = _Instance.Get()) return clock;
    // Finds a component whose `Awake` has not registered it yet; the search result is returned
    // without being stored.
    if (GameTime* found = FindObjectOfType<GameTime>()) return found;
    return GameObject::Create("GameTime")->AddComponent<GameTime>();
}

void GameTime::Awake() {
    if (GameTime* other = _Instance.Get(); other && other != this) {
        Debug::LogWarning(
            "Don't add more than one GameTime component through the inspector. Do it in runtime "
            "with 'variable_name = GameTime.Instance()'");
        // Returning here leaves the first component's registration and clock untouched.
        GameObject::Destroy(this);
        return;
    }
    _Instance = this;
    // Day 2 at 07:30 gives 86400 + 25200 + 1800 = 113400 seconds.
    if (setClockWhenStarting)
        _GameClock = (startDay - 1) * kSecondsPerDay + startHour * 3600.0 + startMinute * 60.0;
}

void GameTime::Start() {
    if (_Instance.Get() != this) return;
    if (setGameTimeScale > 0.0f && setDayLengthInSeconds > 0) {
        Debug::LogWarning(
            "Game Time Scale has been set automatically to 2000. Set Game Time Scale OR Day "
            "Length In Seconds, but not both of them.");
        _GameTimeScale = kDefaultTimeScale;
    } else if (setGameTimeScale <= 0.0f && setDayLengthInSeconds <= 0) {
        Debug::LogWarning(
            "Game time scale has been set automatically to 2000. Set Game Time Scale or Day "
            "Length In Seconds to avoid this.");
        _GameTimeScale = kDefaultTimeScale;
    } else if (setGameTimeScale > 0.0f) {
        _GameTimeScale = setGameTimeScale;
    } else {
        // A day of 1200 real seconds gives 86400 / 1200 = 72 game seconds per second.
        _GameTimeScale = static_cast<float>(kSecondsPerDay / setDayLengthInSeconds);
    }
}

void GameTime::Update() {
    // The value only switches the clock on; 0.5 and 1 run it at the same speed.
    if (_AutomaticAdvance > 0.0f)
        _GameClock += static_cast<double>(Time::DeltaTime()) * _GameTimeScale;
}

void GameTime::OnDestroy() {
    // The check keeps a removed duplicate from clearing the registered clock.
    if (_Instance.Get() == this) _Instance = nullptr;
}

int GameTime::GameDay() const {
    return static_cast<int>(std::floor(GameClockInDays() + 1e-12)) + FIRSTDAY;
}
int GameTime::GameHour() const {
    return Part(GameClockInDays(), DAY, DAY);
}
int GameTime::GameMinute() const {
    // Counts minutes since clock 0, then drops whole hours: 27000 s is 0.3125 days, 450 minutes,
    // so 30.
    return Part(GameClockInDays(), DAY * HOUR, HOUR);
}
int GameTime::GameSecond() const {
    return Part(GameClockInDays(), kSecondsPerDay, MINUTE);
}

void GameTime::SetGameTimeScale(float scale) {
    if (scale > 0.0f) _GameTimeScale = scale;
}

float GameTime::DayLengthInSeconds() const {
    return _GameTimeScale > 0.0f ? static_cast<float>(kSecondsPerDay / _GameTimeScale) : 0.0f;
}

void GameTime::SetDayLengthInSeconds(float seconds) {
    if (seconds > 0.0f) _GameTimeScale = static_cast<float>(kSecondsPerDay / seconds);
}

void GameTime::SetAutomaticAdvance(float value) {
    if (value >= 0.0f) _AutomaticAdvance = value;
}

void GameTime::SetClock(int day, int hour, int minute, int second) {
    _GameClock = (day - 1) * kSecondsPerDay + hour * 3600.0 + minute * 60.0 + second;
}
