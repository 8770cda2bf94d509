#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Random.h"

/// Small helpers shared by the HUD and the panels: the one minutes:seconds
/// formatter, a list shuffle and two counting functions.
class OrvTools {
public:
    /// `seconds` as "mm:ss", with "-" in front when negative. Seconds and
    /// minutes are rounded to the nearest whole number, a half going to the
    /// even neighbour; 60 rounded seconds show as "59" (59.6 s reads
    /// "00:59"); minutes have at least two digits ("100:00" for 6000 s). A
    /// value that is not finite reads "00:00". Used by the HUD clock and
    /// timers and by the stop and result panels.
    static std::string floatToTime(float seconds);

    /// Shuffles `list` in place (Fisher–Yates from the end, drawing from the
    /// game's one `Random`, so a seeded run repeats) and returns it.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list);

    /// 2 × 3 × … × n, and 1 for n ≤ 1. Exact up to n = 20; beyond that the
    /// product wraps modulo 2^64.
    static std::uint64_t Factorial(int n);

    /// 1 for n ≤ 1; otherwise n + (n − 2)(n − 1) − (n − 2)(n − 3) / 2 + 1.
    static std::int64_t LinearSum(std::int64_t n);
};

template <class T>
std::vector<T>& OrvTools::Shuffle(std::vector<T>& list) {
    for (std::size_t n = list.size(); n >= 2; --n) {
        const int pick = Random::Range(0, static_cast<int>(n));
        std::swap(list[static_cast<std::size_t>(pick)], list[n - 1]);
    }
    return list;
}
