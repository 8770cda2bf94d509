/*
 * Checks the small helpers for clock texts, sums and shuffling, mainly at their edges: halves,
 * negatives, non-finite values and empty input.
 */
#include <cmath>
#include <limits>
#include <numeric>

#include <gtest/gtest.h>

#include "busline/OrvTools.h"

namespace {

// Halves go to the even second: 89.5 and 90.5 both give 01:30. Seconds that would round to 60 stay
// at 59 and do not carry, so 59.6 gives 00:59 and 119.5 gives 01:59. Minutes run past 59, and
// negative zero gets no minus.
TEST(OrvToolsTest, FloatToTimeRoundsSecondsAndMinutes) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {125.4f, "02:05"}, {59.6f, "00:59"},  {-75.0f, "-01:15"}, {6000.0f, "100:00"},
        {89.5f, "01:30"},  {90.5f, "01:30"},  {0.0f, "00:00"},    {-0.0f, "00:00"},
        {9.4f, "00:09"},   {600.0f, "10:00"}, {-3.7f, "-00:04"},  {119.5f, "01:59"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrvTools::floatToTime(c.seconds), c.text) << c.seconds;
}

TEST(OrvToolsTest, FloatToTimeOfANonFiniteValueIsZero) {
    EXPECT_EQ(OrvTools::floatToTime(std::numeric_limits<float>::quiet_NaN()), "00:00");
    EXPECT_EQ(OrvTools::floatToTime(std::numeric_limits<float>::infinity()), "00:00");
}

TEST(OrvToolsTest, FactorialAndLinearSum) {
    EXPECT_EQ(OrvTools::Factorial(-3), 1u);
    EXPECT_EQ(OrvTools::Factorial(1), 1u);
    EXPECT_EQ(OrvTools::Factorial(5), 120u);
    // 20! is the largest factorial that fits in 64 unsigned bits.
    EXPECT_EQ(OrvTools::Factorial(20), 2432902008176640000u);
    // An input of −1 gives 1, not the 0 of n(n + 1) / 2.
    const std::pair<std::int64_t, std::int64_t> sums[] = {{-1, 1}, {1, 1},  {2, 3},  {3, 6},
                                                          {4, 10}, {5, 15}, {10, 55}};
    for (const auto& [n, sum] : sums)
        EXPECT_EQ(OrvTools::LinearSum(n), sum) << n;
}

TEST(OrvToolsTest, ShuffleKeepsTheElementsAndRepeatsWithTheSeed) {
    std::vector<int> first(10);
    std::iota(first.begin(), first.end(), 0);
    std::vector<int> second = first;
    Random::InitState(7);
    OrvTools::Shuffle(first);
    // Seeding again with 7 must reproduce the first order.
    Random::InitState(7);
    EXPECT_EQ(&OrvTools::Shuffle(second), &second);
    EXPECT_EQ(first, second);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(10);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(first, expected);
    std::vector<int> empty;
    EXPECT_TRUE(OrvTools::Shuffle(empty).empty());
}

}  // namespace
