/*
 * Exercises logging to a file and to standard error. The file tests work inside a temporary
 * folder: they start a log through Debug or open one directly, then check the text written or the
 * list of files left. Debug keeps its levels and its open file in state shared by all tests, so
 * they have to be put back after each test that changes them.
 */
#include "platform/runtime/LogFile.h"

#include <fstream>
#include <regex>
#include <sstream>

#include "platform/runtime/Debug.h"
#include "platform/storage/StorageTestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class LogFileTest : public TempDataDirTest {
protected:
    // Stops the log file before the base class tears down, since the file lies under root_.
    void TearDown() override {
        Debug::StopLogFile();
        Debug::ReadEnvironment();
        TempDataDirTest::TearDown();
    }
    std::string Logs() const { return (root_ / "logs").string(); }
};

TEST_F(LogFileTest, EveryEntryKeptIsALineWithTimeLevelAndCategory) {
    ASSERT_TRUE(Debug::StartLogFile(Logs(), LogFile::kDefaultKeepRuns));
    Debug::SetConsoleEnabled(false);
    // Raises only roads to warning; pads stays at the default, info, which drops the debug entry
    // further down.
    Debug::SetLevels(LogLevels::Parse("roads=warning"));
    Debug::Log("pads", "game pad connected: Road Pad");
    Debug::Log("roads", "Path found.");
    Debug::LogWarning("roads", "no route to the stop");
    Debug::LogException("save failed", "at Save\nat Main");
    Debug::LogDebug("pads", "not at info");
    // Taken while the log is running, because the path is empty when no file is kept.
    const std::string path = Debug::LogFilePath();
    Debug::StopLogFile();
    Debug::SetConsoleEnabled(true);
    const std::string text = Read(path);
    const std::string stamp = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})";
    EXPECT_TRUE(
        std::regex_search(text, std::regex(stamp + " info pads: game pad connected: Road Pad\n")))
        << text;
    EXPECT_EQ(text.find("Path found."), std::string::npos) << "below the roads' level";
    EXPECT_NE(text.find(" warning roads: no route to the stop\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" error tests: save failed\n    at Save\n    at Main\n"), std::string::npos)
        << "the call's own folder, the trace indented: " << text;
    EXPECT_EQ(text.find("not at info"), std::string::npos);
}

TEST_F(LogFileTest, OnlyTheLastRunsAreKept) {
    fs::create_directories(Logs());
    const char* older[] = {"citybus-20260101-100000-1.log", "citybus-20260102-100000-7.log",
                           "citybus-20260103-100000-3.log"};
    for (const char* name : older)
        std::ofstream(fs::path(Logs()) / name) << "old run\n";
    std::ofstream(fs::path(Logs()) / "notes.txt") << "the player's own\n";
    std::string error;
    // Two runs are kept counting this one, so of the three older logs only the newest survives;
    // with notes.txt that leaves three files.
    std::unique_ptr<LogFile> file = LogFile::Open(Logs(), 2, &error);
    ASSERT_NE(file, nullptr) << error;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(Logs()))
        left.push_back(entry.path().filename().string());
    // Directory iteration has no set order; sorted, the citybus names come before notes.txt.
    std::sort(left.begin(), left.end());
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0], "citybus-20260103-100000-3.log");
    EXPECT_EQ(fs::path(file->Path()).filename().string(), left[1]) << "this run's";
    EXPECT_EQ(left[2], "notes.txt") << "other files are left alone";
}

TEST_F(LogFileTest, AFolderThatCannotBeMadeMeansNoLogFile) {
    // A plain file in the path makes creating the folder fail without relying on permissions.
    std::ofstream(root_ / "taken") << "a file where the folder would go";
    LogRecorder log;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Debug::StartLogFile((root_ / "taken" / "logs").string(), 5));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no log file is kept"), std::string::npos) << said;
    EXPECT_EQ(Debug::LogFilePath(), "");
    Debug::Log("the game runs on");
    EXPECT_TRUE(log.Has(LogType::Log, "the game runs on"));
}

TEST(DebugConsoleTest, StandardErrorShowsWarningsAndTheCategoriesAskedFor) {
    struct Case {
        const char* setting;
        bool warningShown;
        bool roadsInfoShown;
        bool menusInfoShown;
    };
    const Case cases[] = {
        {"", true, false, false},
        {"roads=debug", true, true, false},
        {"info", true, true, true},
        {"error", false, false, false},
    };
    for (const Case& c : cases) {
        Debug::SetLevels(LogLevels::Parse(c.setting));
        // The threshold is warning in every case, so info shows only where the setting asks for
        // it: by category with roads=debug, for all with a bare info. A bare error hides even
        // warnings.
        Debug::SetConsoleLevel(LogType::Warning);
        Debug::SetConsoleEnabled(true);
        testing::internal::CaptureStderr();
        Debug::LogWarning("menus", "a warning");
        Debug::Log("roads", "roads info");
        Debug::Log("menus", "menus info");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("warning: a warning\n") != std::string::npos, c.warningShown)
            << c.setting;
        EXPECT_EQ(said.find("roads info") != std::string::npos, c.roadsInfoShown) << c.setting;
        EXPECT_EQ(said.find("menus info") != std::string::npos, c.menusInfoShown) << c.setting;
    }
    // There is no fixture here, so the shared levels are reset by hand.
    Debug::ReadEnvironment();
}

}  // namespace
