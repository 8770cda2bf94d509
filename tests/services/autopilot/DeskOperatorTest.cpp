/*
 * Checks how a ticket desk's order text becomes a pair of ticket counts and how change is split
 * into pieces from a tray. Both functions answer with an optional, where no value means that the
 * text is not an order or that the amount cannot be paid exactly.
 */
#include "services/autopilot/DeskOperator.h"

#include <gtest/gtest.h>

namespace {

TEST(DeskOperatorTest, ReadsTheOrderAsTheDeskWritesIt) {
    using Order = std::optional<std::pair<int, int>>;
    // Normal tickets come first in the pair and half priced ones second; a kind that is not
    // mentioned counts as 0.
    EXPECT_EQ(DeskOperator::ParseOrder("Sell 3 normal tickets"), Order({3, 0}));
    EXPECT_EQ(DeskOperator::ParseOrder("Sell 1 normal and 2 half priced tickets "), Order({1, 2}));
    EXPECT_EQ(DeskOperator::ParseOrder(""), std::nullopt);
    EXPECT_EQ(DeskOperator::ParseOrder("Buy 3 normal tickets"), std::nullopt);
}

TEST(DeskOperatorTest, CountsOutChangeExactlyWithTheFewestPiecesLargestFirst) {
    const std::vector<float> tray{0.5f, 1.0f, 2.0f, 5.0f, 10.0f, 20.0f};
    struct Case {
        float change;
        std::vector<float> pieces;
    };
    const std::vector<Case> cases = {
        {10.0f, {10.0f}},
        {2.5f, {2.0f, 0.5f}},
        {30.0f, {20.0f, 10.0f}},
        {12.5f, {10.0f, 2.0f, 0.5f}},
        {0.0f, {}},
        {8.0f, {5.0f, 2.0f, 1.0f}},
    };
    // No change is a valid answer with no pieces, unlike an amount that cannot be paid.
    for (const Case& c : cases) {
        const std::optional<std::vector<float>> pieces = DeskOperator::CountOut(c.change, tray);
        ASSERT_TRUE(pieces) << c.change;
        EXPECT_EQ(*pieces, c.pieces) << c.change;
    }
    // The greedy count would take 4 and be stuck; the fewest pieces are 3 + 3.
    EXPECT_EQ(DeskOperator::CountOut(6.0f, {1.0f, 3.0f, 4.0f}), (std::vector<float>{3.0f, 3.0f}));
    EXPECT_FALSE(DeskOperator::CountOut(0.3f, tray)) << "no coin below 0.5";
    EXPECT_FALSE(DeskOperator::CountOut(-1.0f, tray));
}

}  // namespace
