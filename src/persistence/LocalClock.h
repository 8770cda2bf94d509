#pragma once
#include <functional>
#include <string>

/// A moment of the player's local calendar, to the second.
struct LocalDateTime {
    int year = 1970;
    int month = 1;   ///< 1..12
    int day = 1;     ///< 1..31
    int hour = 0;    ///< 0..23
    int minute = 0;  ///< 0..59
    int second = 0;  ///< 0..59
};

/// The local date and time that profiles, save slots and the daily reward
/// stamp their records with. It reads the system clock in the local zone by
/// default; tests (and anything replaying a session) put their own source in
/// its place. Nothing of the simulation reads it.
class LocalClock {
public:
    using Source = std::function<LocalDateTime()>;

    /// The current local date and time from the active source.
    static LocalDateTime Now();
    /// Replaces the source (tests move the calendar with it).
    static void SetSource(Source source);
    /// Back to the system clock.
    static void ResetSource();

    /// "yyyy-MM-dd", e.g. "2016-03-07".
    static std::string FormatDate(const LocalDateTime& moment);
    /// "yyyy-MM-dd HH:mm", e.g. "2016-03-07 09:05": no seconds, no zone.
    static std::string FormatMinute(const LocalDateTime& moment);
    /// "yyyy-MM-dd HH:mm:ss", the form of the log overlay's entries.
    static std::string FormatSecond(const LocalDateTime& moment);

    /// Today's date as "yyyy-MM-dd".
    static std::string Today();
    /// The day before today as "yyyy-MM-dd" (month and year ends included).
    static std::string Yesterday();
    /// The current local time as "yyyy-MM-dd HH:mm".
    static std::string NowStamp();

    /// The calendar day `days` after `moment` (negative for earlier days);
    /// the time of day is kept.
    static LocalDateTime AddDays(const LocalDateTime& moment, int days);
    /// The system's local date and time.
    static LocalDateTime SystemNow();
};
