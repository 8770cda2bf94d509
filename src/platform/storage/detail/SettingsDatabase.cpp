/*
 * Keeps settings in one SQLite table, loading them all at opening and writing batches of changes
 * in single transactions. Open runs TryOpen, a fixed chain of steps from the version check to
 * loading, each of which returns Opened or the reason to stop. When a journal is at fault, Open
 * sets it aside and tries again; when the file itself is corrupt, it renames the file and starts
 * fresh. Write uses the statements the chain prepared, so it needs an object that Open returned.
 * The object owns the connection and statements, and CloseConnection releases them between tries
 * and at destruction.
 */
#include "platform/storage/detail/SettingsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/storage/detail/SettingsJournal.h"

namespace {

/// Layout version written to the file's user_version; a newer game may
/// raise it, and this one then leaves such a file alone.
constexpr int kSchemaVersion = 1;  // also stamped by kCreateSchema
/// The companions SQLite keeps beside a database file; they move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
constexpr const char* kCorruptSuffix = ".corrupt";
// Together with the plain ".corrupt" name this allows 1001 names before FreeCorruptName gives up.
constexpr int kMaxCorruptCopies = 1000;

// Creates the layout and stamps it with kSchemaVersion, in one transaction.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version=1;"
    "COMMIT";
constexpr const char* kSelectAll = "SELECT key, value FROM settings ORDER BY key";
// The key is the primary key, so saving a key that exists replaces its row, the type of the value
// included.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)";
constexpr const char* kDeleteOne = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";

// Extended codes carry the primary one in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff
// is 11, SQLITE_CORRUPT.
bool IsCorruptCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Both are lock conflicts, so the same write may succeed later. SQLITE_BUSY_SNAPSHOT, 517, reduces
// to 5, SQLITE_BUSY.
bool IsBusyCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A name counts as taken even when only a companion of it is left; using it could overwrite that
// file or pair it with the wrong database.
bool PathTaken(const std::string& base) {
    std::error_code code;
    if (std::filesystem::exists(base, code)) return true;
    for (const char* suffix : kCompanionSuffixes) {
        if (std::filesystem::exists(base + suffix, code)) return true;
    }
    return false;
}

/// The first free "<path>.corrupt", "<path>.corrupt.1"… name, or empty.
std::string FreeCorruptName(const std::string& path) {
    const std::string base = path + kCorruptSuffix;
    if (!PathTaken(base)) return base;
    for (int copy = 1; copy <= kMaxCorruptCopies; ++copy) {
        std::string numbered = base + "." + std::to_string(copy);
        if (!PathTaken(numbered)) return numbered;
    }
    return {};
}

/// Renames the database and its companion files out of the way.
bool MoveAside(const std::string& path, std::string& destination, std::string& error) {
    destination = FreeCorruptName(path);
    if (destination.empty()) {
        error = "too many earlier copies of " + path + kCorruptSuffix;
        return false;
    }
    std::error_code code;
    // The database goes first: if it cannot be renamed, nothing has moved yet and the companions
    // still sit beside it.
    std::filesystem::rename(path, destination, code);
    if (code) {
        error = "cannot rename " + path + ": " + code.message();
        return false;
    }
    for (const char* suffix : kCompanionSuffixes) {
        if (std::filesystem::exists(path + suffix, code)) {
            // The suffix goes after the new name, where SQLite looks for it: "settings.db-wal"
            // becomes "settings.db.corrupt-wal".
            std::filesystem::rename(path + suffix, destination + suffix, code);
        }
    }
    return true;
}

int ToInt(std::int64_t value, bool& fits) {
    // The range is checked in 64 bits, before the cast: 2147483648 is one too many, so `fits` is
    // false and the result is 0.
    fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(value) : 0;
}

}  // namespace

SettingsDatabase::SettingsDatabase(std::string path) : path_(std::move(path)) {}

SettingsDatabase::~SettingsDatabase() {
    CloseConnection();
}

// Can be called repeatedly, since it leaves null pointers behind. Statements that were not
// prepared are null too, which sqlite3_finalize accepts.
void SettingsDatabase::CloseConnection() {
    for (sqlite3_stmt* statement :
         {begin_, commit_, rollback_, upsert_, deleteOne_, deleteAll_, stampIdentity_}) {
        sqlite3_finalize(statement);
    }
    begin_ = commit_ = rollback_ = upsert_ = deleteOne_ = deleteAll_ = stampIdentity_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Makes at most three tries: the file as found, the file without its journal, and a fresh file
// after the old one was moved. Null means failure, with the reason in `error`; `notes` tells what
// was set aside or skipped.
std::unique_ptr<SettingsDatabase> SettingsDatabase::Open(const std::string& path, int busyTimeoutMs,
                                                         SettingsValues& values,
                                                         std::vector<std::string>& notes,
                                                         std::string& error) {
    // Owned from the start, so each return of null below also closes the connection.
    std::unique_ptr<SettingsDatabase> database(new SettingsDatabase(path));
    OpenOutcome outcome = database->TryOpen(busyTimeoutMs, values, notes, error);
    // Corruption is blamed on the journal first when there was one, because the file may be
    // readable without it and its settings would then be kept.
    const bool journalAtFault = outcome == OpenOutcome::ForeignJournal ||
                                (outcome == OpenOutcome::Corrupt && database->hadJournal_);
    if (journalAtFault) {
        // The journal goes, the file stays: open it as it is on its own.
        database->CloseConnection();
        values.clear();
        const bool foreign = outcome == OpenOutcome::ForeignJournal;
        std::string destination;
        std::string moveError;
        if (!SettingsJournal::SetJournalAside(path, foreign ? "foreign" : "damaged", destination,
                                              moveError)) {
            error = error + "; " + moveError;
            return nullptr;
        }
        notes.push_back("the journal " + path + "-wal " +
                        (foreign ? "belongs to another database"
                                 : "made the settings store unreadable (" + error + ")") +
                        "; it was moved to " + destination +
                        " and the store opened as its file holds it");
        // The first failure is now told in the note, so a later success leaves no stale error.
        error.clear();
        outcome = database->TryOpen(busyTimeoutMs, values, notes, error);
    }
    // Also reached when the file proves corrupt on its own after its journal was set aside.
    if (outcome == OpenOutcome::Corrupt) {
        database->CloseConnection();
        values.clear();
        std::string destination;
        std::string moveError;
        if (!MoveAside(path, destination, moveError)) {
            error = path + " is not a valid settings store (" + error + ") and " + moveError;
            return nullptr;
        }
        notes.push_back("the settings store " + path + " was not a valid database (" + error +
                        "); it was moved to " + destination + " and a fresh store started");
        error.clear();
        outcome = database->TryOpen(busyTimeoutMs, values, notes, error);
    }
    // A Failed outcome on the first try comes straight here, so a locked, read-only or newer file
    // is not renamed.
    if (outcome != OpenOutcome::Opened) return nullptr;
    return database;
}

// One try at opening. A failure may leave the connection open, so the caller closes it before
// another try or destroys the object.
SettingsDatabase::OpenOutcome SettingsDatabase::TryOpen(int busyTimeoutMs, SettingsValues& values,
                                                        std::vector<std::string>& notes,
                                                        std::string& error) {
    // Both facts are taken before SQLite opens the file, because a connection can create a journal
    // or fold one in.
    identityInFile_ = SettingsJournal::IdentityInFile(path_);
    hadJournal_ = SettingsJournal::HasJournal(path_);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int code = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    // SQLite usually sets `db_` even when opening fails, so it can supply the message and still
    // has to be closed.
    if (code != SQLITE_OK) return Classify(code, "cannot open", error);
    // Until the journal is known to be the store's own, closing must not
    // copy it into the file.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db_, 1);
    // From here on a locked file makes a call wait up to this long instead of failing at once.
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    // SQLite may fall back to read-only access for a write-protected file and still report
    // success, so this has to be asked.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file can only be read";
        return OpenOutcome::Failed;
    }
    // The order matters. The version, journal and integrity checks only read, and must pass before
    // Configure and the later steps may write to the file. CreateSchema relies on the version read
    // by CheckVersion, and PrepareStatements needs the table that CreateSchema makes.
    for (auto step : {&SettingsDatabase::CheckVersion, &SettingsDatabase::CheckJournal,
                      &SettingsDatabase::CheckIntegrity, &SettingsDatabase::Configure,
                      &SettingsDatabase::CreateSchema, &SettingsDatabase::StampIdentity,
                      &SettingsDatabase::PrepareStatements}) {
        if (OpenOutcome outcome = (this->*step)(error); outcome != OpenOutcome::Opened) {
            return outcome;
        }
    }
    const OpenOutcome loaded = LoadValues(values, notes, error);
    // The journal has been accepted and all values read, so closing may copy it into the file
    // again.
    if (loaded == OpenOutcome::Opened)
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return loaded;
}

// Takes the connection's latest message, so it belongs right after the failure, before a ROLLBACK,
// for instance, can replace it.
SettingsDatabase::OpenOutcome SettingsDatabase::Classify(int code, const char* what,
                                                         std::string& error) const {
    error = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    return IsCorruptCode(code) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
}

SettingsDatabase::OpenOutcome SettingsDatabase::Configure(std::string& error) {
    // WAL keeps readers of other processes working during a flush; FULL makes
    // each flushed transaction survive a power cut, not only a crash. Flushes
    // are rare (profile saves, wallet changes), so the extra fsync is cheap.
    const int code = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Classify(code, "cannot read the file", error);
    // Unlike WAL mode, this setting belongs to the connection and is not stored in the file, so
    // each opening sets it.
    const int syncCode = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (syncCode != SQLITE_OK) return Classify(syncCode, "cannot configure the file", error);
    return OpenOutcome::Opened;
}

// The check yields the row "ok" for a sound file or, with the limit of 1, one problem. Getting no
// row is judged by its code, so a lock counts as Failed and not as damage.
SettingsDatabase::OpenOutcome SettingsDatabase::CheckIntegrity(std::string& error) {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(check);
    if (code != SQLITE_ROW) {
        sqlite3_finalize(check);
        return Classify(code, "cannot check the file", error);
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    // The text belongs to the statement, so it is copied before sqlite3_finalize.
    std::string result = verdict ? verdict : "";
    std::replace(result.begin(), result.end(), '\n', ' ');
    sqlite3_finalize(check);
    if (result == "ok") return OpenOutcome::Opened;
    error = "integrity check failed: " + result;
    return OpenOutcome::Corrupt;
}

SettingsDatabase::OpenOutcome SettingsDatabase::CheckVersion(std::string& error) {
    // Read before anything writes to the file: a file of a newer game is
    // left exactly as it is.
    sqlite3_stmt* version = nullptr;
    int code = sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &version, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(version);
    if (code != SQLITE_ROW) {
        sqlite3_finalize(version);
        return Classify(code, "cannot read the file", error);
    }
    // A file in which the version was never set reads as 0, so a new file passes and CreateSchema
    // lays it out later.
    schemaVersion_ = sqlite3_column_int(version, 0);
    sqlite3_finalize(version);
    if (schemaVersion_ <= kSchemaVersion) return OpenOutcome::Opened;
    error = "the file was written by a newer version of the game (layout " +
            std::to_string(schemaVersion_) + ")";
    return OpenOutcome::Failed;
}

// On success `code` is SQLITE_ROW, not SQLITE_OK, and callers test for that. A result of 0 alone
// can mean either no identity or a failed read.
std::int32_t SettingsDatabase::ReadIdentity(int& code) {
    sqlite3_stmt* read = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA application_id", -1, &read, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(read);
    const std::int32_t identity = code == SQLITE_ROW ? sqlite3_column_int(read, 0) : 0;
    sqlite3_finalize(read);
    return identity;
}

// Compares the identity found in the file with the one SQLite sees through the journal. If the
// file has 7 and a journal left by another database has 9, the connection reads 9 and the outcome
// is ForeignJournal.
SettingsDatabase::OpenOutcome SettingsDatabase::CheckJournal(std::string& error) {
    if (identityInFile_ == 0 || !hadJournal_) return OpenOutcome::Opened;
    int code = SQLITE_OK;
    // SQLite returns a signed number; the cast lets identities with the top bit set compare equal,
    // -1 becoming 4294967295.
    const auto seen = static_cast<std::uint32_t>(ReadIdentity(code));
    if (code != SQLITE_ROW) return Classify(code, "cannot read the file", error);
    if (seen == identityInFile_) return OpenOutcome::Opened;
    error = "the journal carries the identity " + std::to_string(seen) + ", the file " +
            std::to_string(identityInFile_);
    return OpenOutcome::ForeignJournal;
}

SettingsDatabase::OpenOutcome SettingsDatabase::StampIdentity(std::string& error) {
    int code = SQLITE_OK;
    identity_ = ReadIdentity(code);
    if (code != SQLITE_ROW) return Classify(code, "cannot read the file", error);
    if (identity_ == 0) {
        // A new store, or one of an earlier game: it gets its identity now,
        // unless another process gives it one first.
        const std::string stamp = "BEGIN IMMEDIATE; PRAGMA application_id=" +
                                  std::to_string(SettingsJournal::NewIdentity()) + ";";
        // A failure here is not passed on, since the store can work without an identity.
        if (sqlite3_exec(db_, stamp.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
            if (ReadIdentity(code) != 0) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        }
        // Autocommit is off while a transaction is open, so a stamp that was not committed is
        // undone and its lock released.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // What the file holds now counts, not the number made above: another process may have
        // stamped it while this one waited for the lock.
        identity_ = ReadIdentity(code);
    }
    // Without an identity (the file was locked all along) flushes stamp none.
    if (identity_ == 0) return OpenOutcome::Opened;
    const std::string sql = "PRAGMA application_id=" + std::to_string(identity_);
    code = sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stampIdentity_,
                              nullptr);
    if (code != SQLITE_OK) return Classify(code, "cannot prepare the statements", error);
    return OpenOutcome::Opened;
}

SettingsDatabase::OpenOutcome SettingsDatabase::CreateSchema(std::string& error) {
    // A file that already has this layout needs no write in this step.
    if (schemaVersion_ == kSchemaVersion) return OpenOutcome::Opened;
    const int code = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return OpenOutcome::Opened;
    OpenOutcome outcome = Classify(code, "cannot create the settings table", error);
    // The batch stops at the statement that failed, which may leave its transaction open.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return outcome;
}

SettingsDatabase::OpenOutcome SettingsDatabase::PrepareStatements(std::string& error) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"}, {&commit_, "COMMIT"},      {&rollback_, "ROLLBACK"},
        {&upsert_, kUpsert},          {&deleteOne_, kDeleteOne}, {&deleteAll_, kDeleteAll},
    };
    // Prepared once and reused by each Write; preparing also shows that the table has the columns
    // the statements name.
    for (const auto& [statement, sql] : statements) {
        const int code =
            sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (code == SQLITE_OK) continue;
        // A database whose settings table has another shape is not ours.
        const OpenOutcome outcome = Classify(code, "cannot prepare the statements", error);
        // SQLITE_ERROR means the SQL does not fit the table, as when the column "value" is
        // missing. Classify would make that Failed; Corrupt lets Open move the file aside.
        return code == SQLITE_ERROR ? OpenOutcome::Corrupt : outcome;
    }
    return OpenOutcome::Opened;
}

SettingsDatabase::OpenOutcome SettingsDatabase::LoadValues(SettingsValues& values,
                                                           std::vector<std::string>& notes,
                                                           std::string& error) {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
    if (code != SQLITE_OK) return Classify(code, "cannot read the settings", error);
    // The loop ends with SQLITE_DONE after the last row or with an error code, which decides the
    // result below.
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        // The text is fetched before its length, as the length refers to the form fetched. Passing
        // it explicitly keeps zero bytes inside a key.
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        // The value column has no declared type, so SQLite keeps the kind each value was saved as,
        // and that kind picks the C++ type here.
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                bool fits = false;
                const int value = ToInt(sqlite3_column_int64(select, 1), fits);
                if (fits) values[key] = value;
                if (!fits) notes.push_back("ignored the setting \"" + key + "\": not a 32-bit int");
                break;
            }
            case SQLITE_FLOAT:
                // A double holds each float exactly, so a saved float comes back unchanged.
                values[key] = static_cast<float>(sqlite3_column_double(select, 1));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                values[key] = std::string(
                    text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
                break;
            }
            case SQLITE_NULL:
                // SQLite stores a NaN float as NULL; it reads back as NaN.
                values[key] = std::numeric_limits<float>::quiet_NaN();
                break;
            default:
                notes.push_back("ignored the setting \"" + key + "\": unknown value type");
        }
    }
    sqlite3_finalize(select);
    if (code == SQLITE_DONE) return OpenOutcome::Opened;
    // Drops the rows read before the error, so a failed load cannot pass for a short list of
    // settings.
    values.clear();
    return Classify(code, "cannot read the settings", error);
}

// Makes the statement ready for its next use whatever the outcome. Clearing the bindings also
// drops pointers to the caller's strings.
bool SettingsDatabase::StepDone(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

bool SettingsDatabase::WriteChange(const std::string& key,
                                   const std::optional<SettingsValue>& change) {
    // An empty optional selects the DELETE. Parameter 1 is the key in both statements.
    sqlite3_stmt* statement = change ? upsert_ : deleteOne_;
    // SQLITE_STATIC makes SQLite use the bytes in place; they belong to the caller's `changes` and
    // outlive the step in StepDone.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (change) {
        if (const int* number = std::get_if<int>(&*change)) {
            sqlite3_bind_int(statement, 2, *number);
        } else if (const float* real = std::get_if<float>(&*change)) {
            sqlite3_bind_double(statement, 2, static_cast<double>(*real));
        } else {
            const std::string& text = std::get<std::string>(*change);
            sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()),
                              SQLITE_STATIC);
        }
    }
    return StepDone(statement);
}

// Applies the whole batch or none of it, so on an outcome other than Written the caller keeps its
// changes for another try.
SettingsDatabase::WriteOutcome SettingsDatabase::Write(bool clearAll,
                                                       const SettingsChanges& changes,
                                                       std::string& error) {
    // IMMEDIATE asks for the write lock now, so a wait for another process, up to the busy
    // timeout, happens before a row is changed.
    const int beginCode = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    if (beginCode != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return IsBusyCode(beginCode) ? WriteOutcome::Locked : WriteOutcome::Failed;
    }
    // The clear runs before the changes, or it would delete them: clearing with "a" = 1 pending
    // leaves just "a". Each step runs only if the one before it succeeded.
    bool written =
        (!stampIdentity_ || StepDone(stampIdentity_)) && (!clearAll || StepDone(deleteAll_));
    for (auto it = changes.begin(); written && it != changes.end(); ++it) {
        written = WriteChange(it->first, it->second);
    }
    int code = SQLITE_DONE;
    if (written) {
        code = sqlite3_step(commit_);
        sqlite3_reset(commit_);
        if (code == SQLITE_DONE) return WriteOutcome::Written;
    }
    // Read before the rollback, whose own result would replace the message.
    error = sqlite3_errmsg(db_);
    // Some errors make SQLite roll back by itself; autocommit is then on again and there is no
    // transaction left to end.
    if (!sqlite3_get_autocommit(db_)) StepDone(rollback_);
    // `code` differs from SQLITE_DONE only when COMMIT was tried, so Locked here means a lock
    // conflict at the commit.
    return written && IsBusyCode(code) ? WriteOutcome::Locked : WriteOutcome::Failed;
}

void SettingsDatabase::SetBusyTimeout(int milliseconds) {
    if (db_) sqlite3_busy_timeout(db_, milliseconds);
}
