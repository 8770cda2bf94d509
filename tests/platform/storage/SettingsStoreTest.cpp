/*
 * Checks the key-value settings store from two sides: through its own calls and through a second
 * SQLite connection that sees just what reached the file. Changes wait in memory until Save or
 * Close flushes them, and most tests follow that path by comparing the pending count with the rows
 * on disk. The others open the store on a damaged, foreign, newer or unreachable file, and check
 * what is kept, set aside and logged. Child processes killed with SIGKILL stand in for crashes.
 */
#include "platform/storage/SettingsStore.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <optional>

#include "platform/storage/StorageTestSupport.h"

namespace {

/// A second connection to the store's file, as another game process has.
class RawConnection {
public:
    explicit RawConnection(const std::string& path) {
        // Without the create flag, opening fails if the store has not made its file yet, so
        // constructing this also proves that the file exists.
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK)
            << path;
        // Waits up to two seconds for a lock instead of failing at once.
        sqlite3_busy_timeout(db_, 2000);
    }
    ~RawConnection() { sqlite3_close_v2(db_); }

    bool Exec(const char* sql) {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    /// The stored value of `key` as text, or nothing when the row is missing.
    std::optional<std::string> Value(const std::string& key) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &select, nullptr);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the key.
        sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<std::string> value;
        if (sqlite3_step(select) == SQLITE_ROW) {
            // SQLite converts the column to text, so an integer 100 is returned as "100". A NULL
            // value becomes an empty string, which keeps it apart from a missing row.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            value = text ? text : "";
        }
        sqlite3_finalize(select);
        return value;
    }

    int RowCount() {
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db_, "SELECT count(*) FROM settings", -1, &count, nullptr);
        // -1 marks a failed query, so it cannot be mistaken for an empty table.
        const int rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
        sqlite3_finalize(count);
        return rows;
    }

private:
    sqlite3* db_ = nullptr;
};

void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

class SettingsStoreTest : public TempDataDirTest {};

TEST_F(SettingsStoreTest, MissingAndMistypedKeysGiveTheDefaultAndCreateNothing) {
    SettingsStore::SetInt("coins", 250);
    SettingsStore::SetFloat("SoundVolume", 0.5f);
    SettingsStore::SetString("profiles", "{}");
    ASSERT_TRUE(SettingsStore::Save());

    EXPECT_EQ(SettingsStore::GetInt("missing"), 0);
    EXPECT_EQ(SettingsStore::GetInt("missing", 7), 7);
    EXPECT_EQ(SettingsStore::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(SettingsStore::GetString("missing"), "");
    EXPECT_EQ(SettingsStore::GetString("missing", "none"), "none");
    // Each key holds one type; reading it as another gives the default.
    EXPECT_EQ(SettingsStore::GetInt("SoundVolume", -1), -1);
    EXPECT_EQ(SettingsStore::GetString("coins", "x"), "x");
    EXPECT_EQ(SettingsStore::GetFloat("profiles", 2.0f), 2.0f);
    // Even an integer is not converted when read as a float: 250 is stored, yet the default 3.0 is
    // returned.
    EXPECT_EQ(SettingsStore::GetFloat("coins", 3.0f), 3.0f);

    EXPECT_FALSE(SettingsStore::HasKey("missing"));
    EXPECT_EQ(SettingsStore::PendingChangeCount(), 0u);
    // Just the three keys that were set have rows, so the reads with defaults stored nothing.
    EXPECT_EQ(RawConnection(StoreFile()).RowCount(), 3);
}

TEST_F(SettingsStoreTest, ValuesSurviveReopeningTheStore) {
    // The quotes and the SQL in this key would break a statement built by joining strings; it must
    // be handled as plain data.
    const std::string awkwardKey = "bob's \"bus\"; DROP TABLE settings; --";
    SettingsStore::SetInt("max", 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int literal.
    SettingsStore::SetInt("min", -2147483647 - 1);
    SettingsStore::SetFloat("fraction", 0.1f);
    // SQLite turns a NaN bound as a floating-point value into NULL, so this value needs handling
    // of its own.
    SettingsStore::SetFloat("nan", std::nanf(""));
    SettingsStore::SetString(awkwardKey, "Zoë ünïcode");
    // The explicit length of 3 keeps the zero byte; built from the literal alone, the string would
    // end after the a.
    SettingsStore::SetString("withNul", std::string("a\0b", 3));
    SettingsStore::SetString("", "empty key");
    SettingsStore::SetInt("retyped", 1);
    SettingsStore::SetString("retyped", "now text");
    ASSERT_TRUE(SettingsStore::Save());
    // Closing forces the reads below to come from the file and not from values still held in
    // memory.
    SettingsStore::Close();

    EXPECT_EQ(SettingsStore::GetInt("max"), 2147483647);
    EXPECT_EQ(SettingsStore::GetInt("min"), -2147483647 - 1);
    EXPECT_EQ(SettingsStore::GetFloat("fraction"), 0.1f);
    EXPECT_TRUE(std::isnan(SettingsStore::GetFloat("nan")));
    EXPECT_EQ(SettingsStore::GetString(awkwardKey), "Zoë ünïcode");
    EXPECT_EQ(SettingsStore::GetString("withNul"), std::string("a\0b", 3));
    EXPECT_EQ(SettingsStore::GetString(""), "empty key");
    EXPECT_EQ(SettingsStore::GetString("retyped"), "now text");
    // Setting a key with another type replaces the old value, so no integer remains under it.
    EXPECT_EQ(SettingsStore::GetInt("retyped", -1), -1);
}

TEST_F(SettingsStoreTest, OnlyFlushedChangesReachTheFile) {
    SettingsStore::SetInt("coinsNum_1", 100);
    ASSERT_TRUE(SettingsStore::IsPersistent());
    RawConnection other(StoreFile());
    // The value is already readable in this process, but nothing reaches the other connection
    // before Save.
    EXPECT_FALSE(other.Value("coinsNum_1"));
    EXPECT_EQ(SettingsStore::PendingChangeCount(), 1u);

    ASSERT_TRUE(SettingsStore::Save());
    EXPECT_EQ(other.Value("coinsNum_1"), "100");
    EXPECT_EQ(SettingsStore::PendingChangeCount(), 0u);

    SettingsStore::SetInt("coinsNum_1", 50);
    // The store answers with its pending value 50 while the file still holds 100.
    EXPECT_EQ(SettingsStore::GetInt("coinsNum_1"), 50);
    EXPECT_EQ(other.Value("coinsNum_1"), "100");
}

TEST_F(SettingsStoreTest, DeletesReachTheFileOnFlush) {
    for (const char* key : {"a", "b", "c"})
        SettingsStore::SetInt(key, 1);
    ASSERT_TRUE(SettingsStore::Save());
    RawConnection other(StoreFile());

    SettingsStore::DeleteKey("a");
    EXPECT_FALSE(SettingsStore::HasKey("a"));
    // The deletion is visible at once to the store but stays pending for the file, just like a
    // set.
    EXPECT_TRUE(other.Value("a"));
    ASSERT_TRUE(SettingsStore::Save());
    EXPECT_FALSE(other.Value("a"));
    EXPECT_EQ(other.RowCount(), 2);

    SettingsStore::DeleteAll();
    // Order matters here: the key set after DeleteAll must survive it. The file keeps its two
    // rows, b and c, until the flush leaves just d.
    SettingsStore::SetInt("d", 4);
    EXPECT_FALSE(SettingsStore::HasKey("b"));
    EXPECT_EQ(other.RowCount(), 2);
    ASSERT_TRUE(SettingsStore::Save());
    EXPECT_EQ(other.RowCount(), 1);
    EXPECT_EQ(other.Value("d"), "4");
}

TEST_F(SettingsStoreTest, AFlushKeepsWhatAnotherProcessWrote) {
    SettingsStore::SetInt("mine", 1);
    ASSERT_TRUE(SettingsStore::Save());
    RawConnection other(StoreFile());
    ASSERT_TRUE(other.Exec("INSERT INTO settings(key, value) VALUES('theirs', 2)"));

    // The flush must write the changed keys alone. Rewriting the whole table from memory would
    // drop the row added by the other connection.
    SettingsStore::SetInt("mine", 3);
    ASSERT_TRUE(SettingsStore::Save());
    EXPECT_EQ(other.Value("theirs"), "2");
    EXPECT_EQ(other.Value("mine"), "3");
}

TEST_F(SettingsStoreTest, AFlushBlockedByAnotherWriterStaysPending) {
    SettingsStore::SetInt("before", 1);
    ASSERT_TRUE(SettingsStore::Save());
    // A short wait, so that the blocked Save below gives up quickly.
    SettingsStore::SetBusyTimeout(50);
    RawConnection other(StoreFile());
    // Takes SQLite's write lock right away and holds it until the COMMIT.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));

    LogRecorder log;
    SettingsStore::SetInt("wallet", 900);
    SettingsStore::DeleteKey("before");
    EXPECT_FALSE(SettingsStore::Save());
    // One set and one delete are both still queued, so a failed flush loses neither and a later
    // Save can repeat it.
    EXPECT_EQ(SettingsStore::PendingChangeCount(), 2u);
    EXPECT_TRUE(log.Has(LogType::Warning, "locked by another process"));
    EXPECT_EQ(SettingsStore::GetInt("wallet"), 900);

    ASSERT_TRUE(other.Exec("COMMIT"));
    EXPECT_TRUE(SettingsStore::Save());
    EXPECT_EQ(SettingsStore::PendingChangeCount(), 0u);
    EXPECT_EQ(other.Value("wallet"), "900");
    EXPECT_FALSE(other.Value("before"));
}

TEST_F(SettingsStoreTest, AKilledProcessLeavesTheLastFlushedState) {
    // The parent makes no store call before forking, because an SQLite connection must not be
    // carried into a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore::SetInt("saved", 1);
        SettingsStore::Save();
        SettingsStore::SetInt("unsaved", 2);
        SettingsStore::SetInt("saved", 3);
        // No destructor or exit handler runs after this signal, so the two changes above never get
        // a flush.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    // The flushed 1 is kept; the later 3 was pending and went with the process.
    EXPECT_EQ(SettingsStore::GetInt("saved"), 1);
    EXPECT_FALSE(SettingsStore::HasKey("unsaved"));
    EXPECT_TRUE(SettingsStore::IsPersistent());
}

TEST_F(SettingsStoreTest, AJournalOfAnotherDatabaseIsSetAsideAndTheStoreKept) {
    SettingsStore::SetString("profiles", R"({"1":"Alice"})");
    SettingsStore::SetInt("1_coins", 4200);
    ASSERT_TRUE(SettingsStore::Save());
    // Closed before the fork so that the child does not inherit an open connection, and so that
    // the journal can be planted while the store is not in use.
    SettingsStore::Close();
    // Another player's store, left with its journal by a game killed right
    // after a flush.
    const std::filesystem::path other = root_ / "other";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Changes the child's environment alone, so the parent still uses its own folder.
        setenv("CITYBUS_DATA_DIR", other.c_str(), 1);
        SettingsStore::SetString("profiles", R"({"1":"Mallory"})");
        SettingsStore::SetInt("1_coins", 1);
        SettingsStore::Save();
        // A normal close would fold the journal into the database and delete it; the kill leaves
        // it on disk.
        raise(SIGKILL);
        _exit(0);
    }
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string foreignJournal = ReadFile(other / "settings.db-wal");
    ASSERT_FALSE(foreignJournal.empty());
    // SQLite looks for a write-ahead journal by this name beside the database, so the foreign one
    // would be found at the next opening.
    WriteFile(StoreFile() + "-wal", foreignJournal);

    LogRecorder log;
    EXPECT_EQ(SettingsStore::GetString("profiles"), R"({"1":"Alice"})");
    EXPECT_EQ(SettingsStore::GetInt("1_coins"), 4200);
    EXPECT_TRUE(log.Has(LogType::Warning, "belongs to another database")) << log.Entries().size();
    EXPECT_EQ(ReadFile(StoreFile() + "-wal.foreign"), foreignJournal) << "set aside, not deleted";
    // The store goes on as the player's own.
    SettingsStore::SetInt("2_coins", 10);
    ASSERT_TRUE(SettingsStore::Save());
    SettingsStore::Close();
    // A fresh recorder shows that the second opening is quiet: the journal was dealt with once and
    // does not come back.
    LogRecorder reopened;
    EXPECT_EQ(SettingsStore::GetString("profiles"), R"({"1":"Alice"})");
    EXPECT_EQ(SettingsStore::GetInt("2_coins"), 10);
    EXPECT_FALSE(reopened.Has(LogType::Warning, "journal"));
}

TEST_F(SettingsStoreTest, ACorruptFileIsMovedAsideAndAFreshStoreStarted) {
    std::filesystem::create_directories(dataDir_);
    // A full 4096 bytes without SQLite's header, so the file cannot be opened as a database.
    const std::string garbage(4096, 'x');
    WriteFile(StoreFile(), garbage);
    WriteFile(dataDir_ / "gameslots.orv", "slots");

    LogRecorder log;
    EXPECT_EQ(SettingsStore::GetInt("coins", 5), 5);
    EXPECT_TRUE(SettingsStore::IsPersistent());
    EXPECT_TRUE(log.Has(LogType::Warning, "settings.db.corrupt"));
    EXPECT_EQ(ReadFile(StoreFile() + ".corrupt"), garbage);
    // Other saves in the same folder must not be touched when the store is replaced.
    EXPECT_EQ(ReadFile(dataDir_ / "gameslots.orv"), "slots");
    SettingsStore::SetInt("coins", 10);
    ASSERT_TRUE(SettingsStore::Save());
    SettingsStore::Close();

    // A second bad file does not overwrite the first copy.
    WriteFile(StoreFile(), "not a database either, and long enough to have a header....");
    EXPECT_EQ(SettingsStore::GetInt("coins", 5), 5);
    // The name .corrupt is taken, so the next copy gets a number and the first keeps its content.
    EXPECT_TRUE(std::filesystem::exists(StoreFile() + ".corrupt.1"));
    EXPECT_EQ(ReadFile(StoreFile() + ".corrupt"), garbage);
}

TEST_F(SettingsStoreTest, AStoreWithDamagedPagesIsMovedAside) {
    // Enough rows to fill more than one page; the size check below needs at least two pages of
    // 4096 bytes.
    for (int i = 0; i < 300; ++i)
        SettingsStore::SetInt("key" + std::to_string(i), i);
    // Close flushes the pending keys, so no Save is needed before the file is read.
    SettingsStore::Close();
    std::string bytes = ReadFile(StoreFile());
    ASSERT_GE(bytes.size(), 8192u);
    // Scribble over the middle of the table's second page; the header stays valid.
    std::fill(bytes.begin() + 4096 + 100, bytes.begin() + 4096 + 600, 'A');
    WriteFile(StoreFile(), bytes);

    LogRecorder log;
    EXPECT_EQ(SettingsStore::GetInt("key7", -1), -1);
    EXPECT_TRUE(log.Has(LogType::Warning, "integrity check failed"));
    EXPECT_TRUE(std::filesystem::exists(StoreFile() + ".corrupt"));
    SettingsStore::SetInt("fresh", 1);
    EXPECT_TRUE(SettingsStore::Save());
}

TEST_F(SettingsStoreTest, AnUnusableFolderGivesAnInMemoryStoreAndAnError) {
    WriteFile(root_ / "file", "in the way");
    // The data folder would lie below a regular file, so it cannot be created.
    UseDataDir(root_ / "file" / "data");

    LogRecorder log;
    SettingsStore::SetInt("coins", 10);
    EXPECT_FALSE(SettingsStore::IsPersistent());
    EXPECT_TRUE(log.Has(LogType::Error, "kept in memory"));
    EXPECT_EQ(SettingsStore::GetInt("coins"), 10);
    // Save reports failure because nothing reached a file, and the change stays pending although
    // it can be read back.
    EXPECT_FALSE(SettingsStore::Save());
    EXPECT_EQ(SettingsStore::PendingChangeCount(), 1u);
}

TEST_F(SettingsStoreTest, AFileOfANewerGameIsLeftAlone) {
    std::filesystem::create_directories(dataDir_);
    {
        sqlite3* db = nullptr;
        sqlite3_open(StoreFile().c_str(), &db);
        // Sets a schema version above the one the store knows, in an otherwise valid database.
        sqlite3_exec(db, "CREATE TABLE future(x); PRAGMA user_version=9", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    }
    const std::string before = ReadFile(StoreFile());

    LogRecorder log;
    EXPECT_FALSE(SettingsStore::IsPersistent());
    EXPECT_TRUE(log.Has(LogType::Error, "newer version"));
    SettingsStore::Close();
    // Byte-for-byte equality shows that the store neither migrated the file nor wrote to it.
    // Comparing inside EXPECT_TRUE keeps binary content out of a failure message.
    EXPECT_TRUE(ReadFile(StoreFile()) == before);
    EXPECT_FALSE(std::filesystem::exists(StoreFile() + ".corrupt"));
}

TEST_F(SettingsStoreTest, ClosingFlushesAndTheNextUseFollowsTheDataFolder) {
    SettingsStore::SetInt("first", 1);
    // There is no Save call, so the row found below was written by Close itself.
    SettingsStore::Close();
    EXPECT_EQ(RawConnection(StoreFile()).Value("first"), "1");

    UseDataDir(root_ / "other");
    // After Close the next call opens the store again in the current data folder, where the first
    // key does not exist.
    EXPECT_FALSE(SettingsStore::HasKey("first"));
    EXPECT_EQ(SettingsStore::FilePath(), StoreFile());
}
