#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

/// A timetable's start and step as authors give them: the first departure
/// in minutes after midnight and the minutes between departures (15 unless
/// the asset says otherwise). A data asset: `{ "startMinutes": 360,
/// "timeInterval": 20 }`.
class SingleTimetable {
public:
    static constexpr int kDefaultIntervalMinutes = 15;
    static constexpr int kMinutesPerDay = 24 * 60;

    int startMinutes = 0;
    int timeInterval = kDefaultIntervalMinutes;

    /// Reads an asset's fields into `out`; false with the problems in
    /// `error` and `out` unchanged ("startMinutes" within a day, "timeInterval"
    /// from 1 to a day).
    static bool Read(const nlohmann::json& asset, const std::string& where, SingleTimetable& out,
                     std::string& error);
    /// The departure `index` (0 the first) in minutes after midnight.
    int Departure(int index) const { return startMinutes + index * timeInterval; }
};
