/*
 * Checks what a frame report says about the texts and pictures drawn in one frame: which texts
 * overlap, and which pictures lack their sprite.
 */
#include "platform/render/UIFrameReport.h"

#include <gtest/gtest.h>

namespace {

// One name fills both string fields and one rectangle both box fields, so cases differ only in
// place and order.
UIFrameReport::TextBox Text(const char* name, UIRect ink, int order) {
    return {name, name, ink, ink, false, order};
}

TEST(UIFrameReportTest, TextsOverlapOnlyWhereAPlayerSeesBoth) {
    struct Case {
        const char* name;
        UIRect second;
        /// An opaque picture drawn between the two texts, over the first.
        bool covered;
        bool overlap;
    };
    const UIRect first{{0, 0}, {100, 20}};
    // Sharing only x from 99.5 to 100 still counts as apart.
    const Case cases[] = {
        {"apart", {{0, 30}, {100, 50}}, false, false},
        {"side by side, touching", {{100, 0}, {200, 20}}, false, false},
        {"a pixel's brush", {{99.5f, 0}, {200, 20}}, false, false},
        {"overlapping", {{80, 10}, {180, 30}}, false, true},
        {"one inside the other", {{10, 5}, {50, 15}}, false, true},
        {"the first under a panel", {{80, 10}, {180, 30}}, true, false},
    };
    for (const Case& c : cases) {
        UIFrameReport report;
        report.texts.push_back(Text("first", first, 0));
        // Order 1 puts the panel between the texts at 0 and 2, and its box, (-5, -5) to (120, 25),
        // holds the whole first text.
        if (c.covered)
            report.pictures.push_back({"Panel", "panel", true, {{-5, -5}, {120, 25}}, true, 1});
        report.texts.push_back(Text("second", c.second, 2));
        EXPECT_EQ(!report.OverlappingTexts().empty(), c.overlap) << c.name;
    }
}

TEST(UIFrameReportTest, APictureWithoutItsSpriteIsReportedByItsPath) {
    UIFrameReport report;
    report.pictures.push_back({"HUD/Desk/Coin", "coin_1", true, {}, false, 0});
    report.pictures.push_back({"HUD/Desk/Note", "note_3", false, {}, false, 1});
    EXPECT_EQ(report.MissingSprites(), std::vector<std::string>{"HUD/Desk/Note (note_3)"});
}

}  // namespace
