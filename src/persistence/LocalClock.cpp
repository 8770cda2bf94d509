/*
 * Supplies the local date and time and turns it into text for stamps. Now asks one process-wide
 * replaceable source and falls back to the system clock when none is set; Today, Yesterday and
 * NowStamp all go through it, so replacing the source moves them together.
 */
#include "persistence/LocalClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

LocalClock::Source& ActiveSource() {
    static LocalClock::Source source;
    return source;
}

}  // namespace

LocalDateTime LocalClock::SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so 116 and 2 become 2016 and 3.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec};
}

LocalDateTime LocalClock::Now() {
    const Source& source = ActiveSource();
    return source ? source() : SystemNow();
}

void LocalClock::SetSource(Source source) {
    ActiveSource() = std::move(source);
}

void LocalClock::ResetSource() {
    ActiveSource() = nullptr;
}

std::string LocalClock::FormatDate(const LocalDateTime& moment) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", moment.year, moment.month, moment.day);
    return text;
}

std::string LocalClock::FormatMinute(const LocalDateTime& moment) {
    // Sized for extreme values too: five ints of up to 11 characters, four separators and the
    // terminator take 60 bytes.
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", moment.year, moment.month,
                  moment.day, moment.hour, moment.minute);
    return text;
}

std::string LocalClock::FormatSecond(const LocalDateTime& moment) {
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", moment.year, moment.month,
                  moment.day, moment.hour, moment.minute, moment.second);
    return text;
}

LocalDateTime LocalClock::AddDays(const LocalDateTime& moment, int days) {
    using namespace std::chrono;
    const year_month_day date{year{moment.year}, month{static_cast<unsigned>(moment.month)},
                              day{static_cast<unsigned>(moment.day)}};
    // Counting in whole days takes care of month ends and leap years: 2016-03-01 shifted by -1
    // gives 2016-02-29. The month must be within 1..12 for the conversion to be defined.
    const year_month_day shifted{sys_days{date} + std::chrono::days{days}};
    LocalDateTime result = moment;
    result.year = static_cast<int>(shifted.year());
    result.month = static_cast<int>(static_cast<unsigned>(shifted.month()));
    result.day = static_cast<int>(static_cast<unsigned>(shifted.day()));
    return result;
}

std::string LocalClock::Today() {
    return FormatDate(Now());
}

std::string LocalClock::Yesterday() {
    return FormatDate(AddDays(Now(), -1));
}

std::string LocalClock::NowStamp() {
    return FormatMinute(Now());
}
