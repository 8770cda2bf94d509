#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

/// The game's clock of days, hours, minutes and seconds: game seconds that
/// run `GameTimeScale` times faster than the frames' game time while
/// `AutomaticAdvance` is above 0. Day 1 starts at clock 0.
///
/// One per run: `GameTime::Instance()` gives the one in the scenes, or
/// makes a clock object ("GameTime", clock 0) when there is none. A second
/// component added to a scene logs a warning and removes itself.
///
///     GameTime* clock = GameTime::Instance();
///     clock->SetClock(1, 7, 30, 0);      // day 1, 07:30:00
///     int hour = clock->GameHour();
class GameTime : public Component {
public:
    static constexpr int FIRSTDAY = 1;
    static constexpr int DAY = 24;
    static constexpr int HOUR = 60;
    static constexpr int MINUTE = 60;
    static constexpr double kSecondsPerDay = 86400.0;
    /// Game seconds per real second when the scene sets no speed (or both).
    static constexpr float kDefaultTimeScale = 2000.0f;

    // --- set on the scene object -------------------------------------------
    bool setClockWhenStarting = false;
    int startDay = 1;
    int startHour = 0;
    int startMinute = 0;
    /// The clock's speed: a whole day in this many real seconds, or
    /// `setGameTimeScale` game seconds per second; set one of the two.
    int setDayLengthInSeconds = 0;
    float setGameTimeScale = 0.0f;
    /// The clock runs only while this is above 0.
    float _AutomaticAdvance = 1.0f;

    static GameTime* Instance();

    double GameClockInSeconds() const { return _GameClock; }
    double GameClockInDays() const { return _GameClock / kSecondsPerDay; }
    int GameDay() const;
    int GameHour() const;
    int GameMinute() const;
    int GameSecond() const;
    float GameTimeScale() const { return _GameTimeScale; }
    /// Ignored unless above 0.
    void SetGameTimeScale(float scale);
    /// Real seconds of a game day; 0 while the scale is not positive.
    float DayLengthInSeconds() const;
    /// Ignored unless above 0.
    void SetDayLengthInSeconds(float seconds);
    float AutomaticAdvance() const { return _AutomaticAdvance; }
    /// Ignored when negative.
    void SetAutomaticAdvance(float value);
    void SetClock(int day, int hour, int minute, int second);
    void SetClockInSeconds(double seconds) { _GameClock = seconds; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline ObjectPtr<GameTime> _Instance;
    double _GameClock = 0.0;
    float _GameTimeScale = kDefaultTimeScale;
};
