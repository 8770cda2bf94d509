/*
 * Tests how a text setting becomes a default level plus levels for named categories, and how a
 * source path becomes a category. An item is either a bare level, which sets the default, or
 * category=level. Parsed levels are then asked for one category at a time, and the most specific
 * item decides the answer.
 */
#include "platform/runtime/LogLevels.h"

#include <gtest/gtest.h>

namespace {

TEST(LogLevelsTest, EachCategoryTakesTheLongestItemThatCoversIt) {
    struct Case {
        const char* setting;
        const char* category;
        LogLevel level;
        // True when an item covers the category, a bare level or a parent such as platform
        // included; false when only the built-in info applies.
        bool named;
    };
    const Case cases[] = {
        {"", "roads", LogLevel::Info, false},
        {"debug", "roads", LogLevel::Debug, true},
        {"roads=debug", "roads", LogLevel::Debug, true},
        {"roads=debug", "busline", LogLevel::Info, false},
        {"roads=debug", "roadsigns", LogLevel::Info, false},  // a whole name, not a prefix
        {"platform=warning", "platform.render", LogLevel::Warning, true},
        {"platform=warning,platform.render=debug", "platform.render", LogLevel::Debug, true},
        {"platform.render=debug,platform=warning", "platform.render", LogLevel::Debug, true},
        {"platform=warning,platform.render=debug", "platform.audio", LogLevel::Warning, true},
        {"error, roads = debug", "menus", LogLevel::Error, true},
        {"roads=debug,roads=none", "roads", LogLevel::None, true},  // the later item wins
        {"warn,pads=off", "pads", LogLevel::None, true},
        {"warn,pads=off", "app", LogLevel::Warning, true},
    };
    for (const Case& c : cases) {
        const LogLevels levels = LogLevels::Parse(c.setting);
        EXPECT_EQ(levels.LevelOf(c.category), c.level) << c.setting << " / " << c.category;
        EXPECT_EQ(levels.Names(c.category), c.named) << c.setting << " / " << c.category;
    }
}

TEST(LogLevelsTest, ItemsThatCannotBeReadAreSkippedAndSaidWhy) {
    std::string problems;
    // The bad level, the missing name and the empty item between two commas are passed over, so
    // busline still gets error; the empty item adds no problem.
    const LogLevels levels = LogLevels::Parse("roads=loud,=debug,,busline=error", &problems);
    EXPECT_EQ(levels.LevelOf("roads"), LogLevel::Info);
    EXPECT_EQ(levels.LevelOf("busline"), LogLevel::Error);
    EXPECT_EQ(problems, "\"loud\" is not a log level. \"=debug\" names no category.");
}

TEST(LogLevelsTest, TheOlderConsoleLevelOnlyLowersTheDefault) {
    LogLevels levels = LogLevels::Parse("roads=error");
    levels.LowerDefault(LogLevel::Debug);
    EXPECT_EQ(levels.LevelOf("menus"), LogLevel::Debug);
    EXPECT_EQ(levels.LevelOf("roads"), LogLevel::Error) << "a named category keeps its own";
    // Warning is less verbose than the debug already set, so this call changes nothing.
    levels.LowerDefault(LogLevel::Warning);
    EXPECT_EQ(levels.LevelOf("menus"), LogLevel::Debug);
}

TEST(LogLevelsTest, TheCategoryIsTheFolderOfTheCall) {
    struct Case {
        const char* file;
        const char* category;
    };
    // An outer src folder does not decide: a checkout below one still gives platform.render or
    // app. Among these paths only platform keeps its second folder; detail and view are dropped,
    // and a path with no known folder gives game.
    const Case cases[] = {
        {"/work/citybus/src/roads/OrvRoadManager.cpp", "roads"},
        {"../../src/roads/detail/PointGrid.h", "roads"},
        {"./src/busline/view/LinesPanelView.cpp", "busline"},
        {"/home/me/src/citybus/src/platform/render/Renderer.cpp", "platform.render"},
        {"src/platform/runtime/detail/Frame.cpp", "platform.runtime"},
        {"/home/me/src/citybus/app/main.cpp", "app"},
        {"/home/me/src/citybus/tests/roads/OrvNodeTest.cpp", "tests"},
        {"/home/me/src/citybus/bench/TrafficBench.cpp", "bench"},
        {"C:\\citybus\\src\\menus\\GameCity.cpp", "menus"},
        {"Elsewhere.cpp", "game"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogLevels::CategoryOfSource(c.file), c.category) << c.file;
}

}  // namespace
