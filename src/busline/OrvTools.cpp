/*
 * Formats a number of seconds as clock text and computes two integer functions. The formatter
 * works on the magnitude, rounds seconds and minutes separately and puts the sign back last.
 */
#include "busline/OrvTools.h"

#include <cmath>

namespace {

constexpr double kSecondsPerMinute = 60.0;

/// Nearest whole number, halves to the even neighbour.
double RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) return floor + 1.0;
    if (fraction < 0.5) return floor;
    // A fraction of exactly 0.5 ends here: 2.5 gives 2, 3.5 gives 4.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

std::string TwoDigits(long long value) {
    std::string text = std::to_string(value);
    return value <= 9 ? "0" + text : text;
}

}  // namespace

std::string OrvTools::floatToTime(float seconds) {
    if (!std::isfinite(seconds)) return "00:00";
    const double a = std::fabs(static_cast<double>(seconds));
    const double s = RoundHalfEven(std::fmod(a, kSecondsPerMinute));
    // Taking off the rounded seconds leaves nearly whole minutes: 119.6 s has s = 60, so m is 59.6
    // / 60 rounded, 1, and the text is "01:59".
    const double m = RoundHalfEven((a - s) / kSecondsPerMinute);
    const std::string secondsText = s == kSecondsPerMinute ? "59" : TwoDigits(std::llround(s));
    const std::string text = TwoDigits(std::llround(m)) + ":" + secondsText;
    return seconds < 0.0f ? "-" + text : text;
}

std::uint64_t OrvTools::Factorial(int n) {
    std::uint64_t product = 1;
    for (int i = 2; i <= n; ++i)
        product *= static_cast<std::uint64_t>(i);
    return product;
}

std::int64_t OrvTools::LinearSum(std::int64_t n) {
    if (n <= 1) return 1;
    // Unsigned, so a large n wraps instead of overflowing. For n = 5 the sum is 5 + 12 - 3 + 1 =
    // 15.
    const std::uint64_t falling =
        static_cast<std::uint64_t>(n - 2) * static_cast<std::uint64_t>(n - 3);
    const std::uint64_t sum =
        static_cast<std::uint64_t>(n) +
        static_cast<std::uint64_t>(n - 2) * static_cast<std::uint64_t>(n - 1) - (falling >> 1) + 1;
    return static_cast<std::int64_t>(sum);
}
