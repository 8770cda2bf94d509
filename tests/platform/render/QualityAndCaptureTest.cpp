/*
 * Checks the quality levels and the way screenshot names become file paths and queued requests.
 * Both classes are used through static calls, and the paths also depend on environment variables,
 * so what one test leaves behind can reach the next. The tests therefore reset the level, remove
 * their listener, unset their variables and empty the queue.
 */
#include <gtest/gtest.h>

#include "platform/render/QualitySettings.h"
#include "platform/render/ScreenCapture.h"
#include "support/ScopedEnv.h"

namespace {

TEST(QualitySettingsTest, LevelsClampAnnounceAndKeepAntiAliasingWhenCheap) {
    QualitySettings::Reset();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::Names(),
              (std::vector<std::string>{"Very Low", "Low", "Medium", "High"}));
    std::vector<int> announced;
    // The listener writes to a local vector by reference, so it has to be removed before the test
    // returns.
    auto token =
        QualitySettings::qualityChanged.AddListener([&](int level) { announced.push_back(level); });
    QualitySettings::SetQualityLevel(3);
    EXPECT_GT(QualitySettings::Current().antiAliasing, 0);
    EXPECT_GT(QualitySettings::Current().shadowMapSize, 0);
    // Passing false holds back the expensive part of a change: shadows go at once, but
    // anti-aliasing keeps the value it had at level 3.
    QualitySettings::SetQualityLevel(1, false);
    EXPECT_EQ(QualitySettings::Current().shadowMapSize, 0);
    EXPECT_GT(QualitySettings::Current().antiAliasing, 0) << "expensive changes wait";
    QualitySettings::SetQualityLevel(9);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    QualitySettings::SetQualityLevel(-4);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_LT(QualitySettings::Current().resolutionScale, 1.0f);
    // Listeners get the clamped level, not the requested one: 9 arrives as 3 and -4 as 0. The
    // change to 1 is announced even though part of it was held back.
    EXPECT_EQ(announced, (std::vector<int>{3, 1, 3, 0}));
    QualitySettings::qualityChanged.RemoveListener(token);
    QualitySettings::Reset();
}

TEST(QualitySettingsTest, OnlyTheUpperLevelsPayForAnisotropicFiltering) {
    // The low levels are what a software renderer runs: every extra sample
    // there costs on each pixel of the ground.
    const std::vector<QualityLevel>& levels = QualitySettings::Levels();
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0].anisotropy, 1.0f);
    EXPECT_EQ(levels[1].anisotropy, 1.0f);
    EXPECT_GT(levels[2].anisotropy, 1.0f);
    EXPECT_GT(levels[3].anisotropy, levels[2].anisotropy);
}

TEST(ScreenCaptureTest, NamesGoToTheScreenshotFolderAsPng) {
    struct Case {
        const char* name;
        const char* expected;
    };
    setenv("CITYBUS_SCREENSHOT_DIR", "/tmp/shots-here", 1);
    // Only a bare name goes into the screenshot folder; one with a folder part, absolute or
    // relative, keeps its own place. The extension is added just where it is missing.
    const Case cases[] = {
        {"screenshot1", "/tmp/shots-here/screenshot1.png"},
        {"Game-iphone5.png", "/tmp/shots-here/Game-iphone5.png"},
        {"/abs/path/shot", "/abs/path/shot.png"},
        {"sub/shot.png", "sub/shot.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenCapture::ResolvePath(c.name), c.expected);
    // The screenshot folder variable has to go first, so that the next lookup falls through to the
    // data folder and its "screenshots" subfolder.
    unsetenv("CITYBUS_SCREENSHOT_DIR");
    setenv("CITYBUS_DATA_DIR", "/tmp/citybus-data", 1);
    EXPECT_EQ(ScreenCapture::ResolvePath("screenshot1"),
              "/tmp/citybus-data/screenshots/screenshot1.png");
    unsetenv("CITYBUS_DATA_DIR");
    {
        // The same data folder as the saves: a relative XDG_DATA_HOME is ignored.
        ScopedEnv home("HOME", "/tmp/citybus-home");
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(ScreenCapture::ResolvePath("shot"),
                  "/tmp/citybus-home/.local/share/citybus/screenshots/shot.png");
    }
    ScreenCapture::CaptureScreenshot("a", 9);
    const auto pending = ScreenCapture::TakePending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].superSize, 4) << "super size is capped";
    // Taking the requests also empties the queue, so no request is handled twice or left for a
    // later test.
    EXPECT_TRUE(ScreenCapture::TakePending().empty());
}

}  // namespace
