#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/detail/SettingsValues.h"

struct sqlite3;
struct sqlite3_stmt;

/// The settings store's file: one SQLite database with one table of
/// (key, value) rows, the value kept in SQLite's own int, real or text type.
///
/// Opened in WAL mode with synchronous=FULL, so a killed process (or a power
/// cut) leaves the last committed flush readable and the next one either whole
/// or absent; other processes are kept out by SQLite's locks, waited for up to
/// the busy timeout. Every statement is prepared once, with bound parameters.
class SettingsDatabase {
public:
    enum class WriteOutcome {
        Written,
        /// Another process held the write lock for the whole busy timeout.
        Locked,
        Failed,
    };

    /// Opens (creating when missing) the store at `path` and reads every row
    /// into `values`. A journal beside the file that belongs to another
    /// database (SettingsJournal), or that makes a good file unreadable, is
    /// moved aside to "<path>-wal.foreign" / "-wal.damaged" and the file is
    /// opened without it. A file that is not a valid settings database is
    /// renamed to "<path>.corrupt" (or ".corrupt.1", ".corrupt.2"… when
    /// taken), with its journal files, and a fresh store is started. What
    /// happened is added to `notes`. Returns null with the reason in `error` when no store could
    /// be opened for writing.
    static std::unique_ptr<SettingsDatabase> Open(const std::string& path, int busyTimeoutMs,
                                                  SettingsValues& values,
                                                  std::vector<std::string>& notes,
                                                  std::string& error);

    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    /// Writes the changes in one transaction: every row first when
    /// `clearAll`, then each change in order. On anything but `Written` the
    /// transaction is rolled back and the file is as it was.
    WriteOutcome Write(bool clearAll, const SettingsChanges& changes, std::string& error);

    void SetBusyTimeout(int milliseconds);

private:
    enum class OpenOutcome {
        Opened,
        Corrupt,
        /// The journal beside the file belongs to another database.
        ForeignJournal,
        Failed,
    };

    explicit SettingsDatabase(std::string path);
    OpenOutcome TryOpen(int busyTimeoutMs, SettingsValues& values, std::vector<std::string>& notes,
                        std::string& error);
    OpenOutcome CheckVersion(std::string& error);
    OpenOutcome CheckJournal(std::string& error);
    OpenOutcome StampIdentity(std::string& error);
    OpenOutcome Configure(std::string& error);
    OpenOutcome CheckIntegrity(std::string& error);
    OpenOutcome CreateSchema(std::string& error);
    OpenOutcome PrepareStatements(std::string& error);
    OpenOutcome LoadValues(SettingsValues& values, std::vector<std::string>& notes,
                           std::string& error);
    OpenOutcome Classify(int code, const char* what, std::string& error) const;
    bool Exec(const char* sql);
    /// The application id as SQLite reads it (through the journal).
    std::int32_t ReadIdentity(int& code);
    bool StepDone(sqlite3_stmt* statement);
    bool WriteChange(const std::string& key, const std::optional<SettingsValue>& change);
    void CloseConnection();

    std::string path_;
    int schemaVersion_ = 0;
    /// The identity in the file itself, read before SQLite opens it, and
    /// whether a journal lay beside it then.
    std::uint32_t identityInFile_ = 0;
    bool hadJournal_ = false;
    std::int32_t identity_ = 0;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    /// Rewrites the identity in every flush, so every commit of the journal
    /// carries the header page.
    sqlite3_stmt* stampIdentity_ = nullptr;
};
