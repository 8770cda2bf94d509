/*
 * Checks how the data folder is chosen from environment variables, how it is created on demand and
 * how file names are kept inside it. The first test resolves paths as plain strings, while the
 * fixture tests touch the disk and also look at the log or the error text.
 */
#include "platform/storage/PersistentDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/storage/StorageTestSupport.h"
#include "support/ScopedEnv.h"

TEST(PersistentDataFolderTest, ResolvesFromTheEnvironmentInOrder) {
    struct Case {
        std::optional<std::string> dataDir;
        std::optional<std::string> xdg;
        std::string expected;
    };
    // An empty data folder variable counts as unset, and a relative XDG path is passed over in
    // favour of the one under HOME. Trailing slashes are dropped before the result is compared.
    const Case cases[] = {
        {"/tmp/cb-data/", "/xdg", "/tmp/cb-data"},
        {"", "/xdg", "/xdg/citybus"},
        {std::nullopt, "/xdg/", "/xdg/citybus"},
        {std::nullopt, "relative/xdg", "/home/player/.local/share/citybus"},
        {std::nullopt, std::nullopt, "/home/player/.local/share/citybus"},
    };
    // HOME is fixed for the whole test so that the fallback path is predictable.
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        ScopedEnv dataDir("CITYBUS_DATA_DIR", c.dataDir);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(PersistentDataFolder::ResolvedPath(), c.expected)
            << c.dataDir.value_or("(unset)") << " " << c.xdg.value_or("(unset)");
    }
}

class PersistentDataFolderFileTest : public TempDataDirTest {};

TEST_F(PersistentDataFolderFileTest, PathCreatesTheFolderAndNamesStayInside) {
    // Two missing levels are named, so creating the folder has to create its parent as well.
    UseDataDir(root_ / "deep" / "data");
    EXPECT_EQ(PersistentDataFolder::Path(), dataDir_.string());
    EXPECT_TRUE(std::filesystem::is_directory(dataDir_));
    // A leading slash does not make the name absolute; it is joined below the data folder.
    EXPECT_EQ(PersistentDataFolder::PathOf("/gameslots.orv"), dataDir_.string() + "/gameslots.orv");
    EXPECT_EQ(PersistentDataFolder::PathOf("vehicles_1.orv"),
              dataDir_.string() + "/vehicles_1.orv");

    LogRecorder log;
    // The empty name and a lone slash would mean the folder itself. a/../../b starts inside but
    // ends one level above, so checking the first component would not be enough.
    for (const char* escaping : {"", "/", "../x", "/../x", "a/../../b", "//etc/passwd", ".."}) {
        EXPECT_EQ(PersistentDataFolder::PathOf(escaping), "") << escaping;
    }
    EXPECT_TRUE(log.Has(LogType::Error, "leaves the data folder"));
}

TEST_F(PersistentDataFolderFileTest, AFolderThatCannotBeMadeIsReported) {
    // A regular file stands where a parent folder is needed, so creation fails whatever
    // permissions the test runs with.
    std::ofstream(root_ / "file") << "x";
    UseDataDir(root_ / "file" / "data");
    std::string error;
    EXPECT_FALSE(PersistentDataFolder::Ensure(&error));
    EXPECT_NE(error.find("cannot create the data folder"), std::string::npos);
}
