/*
 * Stores the game services' data in one SQLite database: installations, save slots, scores,
 * friends, reviews, achievements and events. `Open` must succeed before any other operation, as it
 * makes the connection and the tables they all use. Operations hold one mutex from start to end,
 * so a check and the write that depends on it are not split by another thread using this object.
 * `Execute` and `ReadScores` take no lock and rely on their callers for it. Values reach SQL
 * through bound parameters, and most reads answer with an empty or zero result when there is no
 * row.
 */
#include "server/ServicesDatabase.h"

#include <sqlite3.h>

#include <ctime>

#include "server/detail/SqliteStatement.h"

namespace {

// Run at each `Open`. IF NOT EXISTS leaves existing tables as they are, so a column added here
// does not appear in an older database by itself. The composite primary keys allow one row per
// slot, per board and installation, per friend and per achievement; the upserts and ignored
// inserts below depend on them. `scores_by_value` serves ranking and ordered lists,
// `events_by_installation` the trimming of events.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS installations(
  id INTEGER PRIMARY KEY, public_id TEXT NOT NULL UNIQUE, token_hash TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS slots(
  installation INTEGER NOT NULL, slot INTEGER NOT NULL, revision INTEGER NOT NULL,
  save TEXT NOT NULL, save_time TEXT NOT NULL, coins INTEGER NOT NULL, updated INTEGER NOT NULL,
  PRIMARY KEY(installation, slot)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS scores(
  board TEXT NOT NULL, installation INTEGER NOT NULL, value INTEGER NOT NULL,
  updated INTEGER NOT NULL, PRIMARY KEY(board, installation)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS scores_by_value ON scores(board, value DESC, installation);
CREATE TABLE IF NOT EXISTS friends(
  installation INTEGER NOT NULL, friend INTEGER NOT NULL,
  PRIMARY KEY(installation, friend)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS reviews(
  id INTEGER PRIMARY KEY, installation INTEGER NOT NULL, rate INTEGER NOT NULL,
  review TEXT NOT NULL, app_id INTEGER NOT NULL, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS achievements(
  installation INTEGER NOT NULL, achievement TEXT NOT NULL, unlocked INTEGER NOT NULL,
  PRIMARY KEY(installation, achievement)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS events(
  id INTEGER PRIMARY KEY, installation INTEGER NOT NULL, event TEXT NOT NULL,
  created INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS events_by_installation ON events(installation, id);
)sql";

// Whole seconds since the Unix epoch, so rows written close together can share a time.
std::int64_t Now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace

ServicesDatabase::~ServicesDatabase() {
    // SQLite can hand out a handle even when opening fails, and it must be closed too; closing a
    // null handle does nothing.
    sqlite3_close(db);
}

// For fixed SQL without parameters or results. The error text stays on the connection, where
// `Open` reads it.
bool ServicesDatabase::Execute(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool ServicesDatabase::Open(const std::string& path, std::string& error) {
    std::lock_guard lock(mutex);
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // `db` is null only if SQLite could not allocate the handle, and then there is no
        // connection to ask for a message.
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        return false;
    }
    // Set before the first statement, so that setup also waits up to 2 seconds for another
    // connection's lock before it fails.
    sqlite3_busy_timeout(db, 2000);
    // The result is not needed: the tables work in any journal mode.
    Execute("PRAGMA journal_mode=WAL");
    // Under WAL, NORMAL skips the disk sync at each commit: a power cut may lose the latest
    // commits but does not corrupt the database.
    if (!Execute("PRAGMA synchronous=NORMAL") || !Execute(kSchema)) {
        error = "cannot set up " + path + ": " + sqlite3_errmsg(db);
        return false;
    }
    return true;
}

std::optional<ServicesDatabase::Installation> ServicesDatabase::Register(
    const std::string& tokenHash, const std::string& publicId, const std::string& name,
    std::int64_t maxInstallations) {
    std::lock_guard lock(mutex);
    SqliteStatement count(db, "SELECT COUNT(*) FROM installations");
    // With a maximum of 1000, the insert goes ahead at 999 rows and is refused at 1000.
    if (!count.Step() || count.Int(0) >= maxInstallations) return std::nullopt;
    SqliteStatement insert(
        db, "INSERT INTO installations(public_id, token_hash, name, created) VALUES(?,?,?,?)");
    insert.Bind(1, publicId).Bind(2, tokenHash).Bind(3, name).Bind(4, Now());
    // Also taken when the public id or token hash is already in use, since both columns are
    // UNIQUE. The caller cannot tell this from a full table.
    if (!insert.Run()) return std::nullopt;
    // The row id belongs to the connection, not to the statement, so it must be read before the
    // lock is released and another insert can change it.
    return Installation{sqlite3_last_insert_rowid(db), publicId, name};
}

// The token hash is compared as stored, so callers must hash a token the same way as for
// `Register`. UNIQUE means that at most one row matches.
std::optional<ServicesDatabase::Installation> ServicesDatabase::FindByTokenHash(
    const std::string& tokenHash) {
    std::lock_guard lock(mutex);
    SqliteStatement find(db, "SELECT id, public_id, name FROM installations WHERE token_hash=?");
    find.Bind(1, tokenHash);
    if (!find.Step()) return std::nullopt;
    return Installation{find.Int(0), find.Text(1), find.Text(2)};
}

std::optional<ServicesDatabase::Installation> ServicesDatabase::FindByPublicId(
    const std::string& publicId) {
    std::lock_guard lock(mutex);
    SqliteStatement find(db, "SELECT id, public_id, name FROM installations WHERE public_id=?");
    find.Bind(1, publicId);
    if (!find.Step()) return std::nullopt;
    return Installation{find.Int(0), find.Text(1), find.Text(2)};
}

bool ServicesDatabase::SetName(Id installation, const std::string& name) {
    std::lock_guard lock(mutex);
    SqliteStatement update(db, "UPDATE installations SET name=? WHERE id=?");
    // An unknown id changes no row, which SQLite does not count as an error.
    return update.Bind(1, name).Bind(2, installation).Run();
}

std::vector<ServicesDatabase::SlotSummary> ServicesDatabase::Slots(Id installation) {
    std::lock_guard lock(mutex);
    // Lists the slots without loading the saves. The cast makes `length` count bytes; on text it
    // would count characters, and "é" would be 1 instead of 2.
    SqliteStatement list(db,
                         "SELECT slot, revision, save_time, coins, length(CAST(save AS BLOB)) "
                         "FROM slots WHERE installation=? ORDER BY slot");
    list.Bind(1, installation);
    std::vector<SlotSummary> slots;
    while (list.Step())
        slots.push_back(
            {static_cast<int>(list.Int(0)), list.Int(1), list.Text(2), list.Int(3), list.Int(4)});
    return slots;
}

std::optional<ServicesDatabase::StoredSlot> ServicesDatabase::Slot(Id installation, int index) {
    std::lock_guard lock(mutex);
    SqliteStatement find(db, "SELECT revision, save FROM slots WHERE installation=? AND slot=?");
    find.Bind(1, installation).Bind(2, index);
    if (!find.Step()) return std::nullopt;
    return StoredSlot{find.Int(0), find.Text(1)};
}

// Writes a save only if the caller has seen the latest one. With revision 4 stored, a base of 4
// writes revision 5, while a base of 3 returns Conflict with 4 and changes nothing. No base at all
// overwrites whatever is there.
ServicesDatabase::SlotWriteResult ServicesDatabase::PutSlot(
    Id installation, int index, std::optional<std::int64_t> baseRevision, const std::string& save,
    const std::string& saveTime, std::int64_t coins) {
    std::lock_guard lock(mutex);
    SqliteStatement find(db, "SELECT revision FROM slots WHERE installation=? AND slot=?");
    find.Bind(1, installation).Bind(2, index);
    // An empty slot counts as revision 0, so a base of 0 means the slot is expected to be empty,
    // and the first save becomes revision 1.
    const std::int64_t current = find.Step() ? find.Int(0) : 0;
    if (baseRevision && *baseRevision != current) return {SlotWrite::Conflict, current};
    // REPLACE removes the old row and inserts a new one, so every column has to be given a value
    // here.
    SqliteStatement write(db,
                          "INSERT OR REPLACE INTO slots(installation, slot, revision, save, "
                          "save_time, coins, updated) VALUES(?,?,?,?,?,?,?)");
    write.Bind(1, installation).Bind(2, index).Bind(3, current + 1).Bind(4, save);
    write.Bind(5, saveTime).Bind(6, coins).Bind(7, Now());
    if (!write.Run()) return {SlotWrite::Failed, current};
    return {SlotWrite::Written, current + 1};
}

// Keeps the best value for each board and installation and returns it: with 500 stored, submitting
// 300 returns 500. `updated` moves on even when the value does not.
std::int64_t ServicesDatabase::SubmitScore(Id installation, const std::string& board,
                                           std::int64_t value) {
    std::lock_guard lock(mutex);
    SqliteStatement upsert(db,
                           "INSERT INTO scores(board, installation, value, updated) "
                           "VALUES(?1,?2,?3,?4) ON CONFLICT(board, installation) DO UPDATE SET "
                           "value=max(value, excluded.value), updated=excluded.updated");
    upsert.Bind(1, board).Bind(2, installation).Bind(3, value).Bind(4, Now()).Run();
    // Read back because the stored value may be higher than the one submitted. If the write
    // failed, this gives the earlier best, or 0 if there is none.
    SqliteStatement best(db, "SELECT value FROM scores WHERE board=? AND installation=?");
    best.Bind(1, board).Bind(2, installation);
    return best.Step() ? best.Int(0) : 0;
}

std::int64_t ServicesDatabase::Rank(Id installation, const std::string& board) {
    std::lock_guard lock(mutex);
    // One more than the number of strictly higher scores, so equal scores share a rank: 900, 700,
    // 700 and 500 rank 1, 2, 2 and 4. Without a score on the board the outer query has no row and
    // the result is 0.
    SqliteStatement rank(db,
                         "SELECT 1 + (SELECT COUNT(*) FROM scores b WHERE b.board=a.board AND "
                         "b.value > a.value) FROM scores a WHERE a.board=? AND a.installation=?");
    rank.Bind(1, board).Bind(2, installation);
    return rank.Step() ? rank.Int(0) : 0;
}

// Expects the columns in the order public id, name, rank, value; a query passed in here must
// select them so.
std::vector<ServicesDatabase::ScoreEntry> ServicesDatabase::ReadScores(SqliteStatement& statement) {
    std::vector<ScoreEntry> entries;
    while (statement.Step())
        entries.push_back(
            {statement.Text(0), statement.Text(1), statement.Int(2), statement.Int(3)});
    return entries;
}

std::vector<ServicesDatabase::ScoreEntry> ServicesDatabase::TopScores(const std::string& board,
                                                                      int limit) {
    std::lock_guard lock(mutex);
    // The rank is counted by value rather than taken from the row's place, so it agrees with
    // `Rank` on ties. Ordering ties by installation keeps the list, and the cut made by LIMIT, the
    // same from call to call.
    SqliteStatement top(db,
                        "SELECT i.public_id, i.name, 1 + (SELECT COUNT(*) FROM scores b WHERE "
                        "b.board=s.board AND b.value > s.value), s.value FROM scores s JOIN "
                        "installations i ON i.id=s.installation WHERE s.board=? "
                        "ORDER BY s.value DESC, s.installation LIMIT ?");
    top.Bind(1, board).Bind(2, limit);
    return ReadScores(top);
}

std::vector<ServicesDatabase::ScoreEntry> ServicesDatabase::FriendScores(Id installation,
                                                                         const std::string& board,
                                                                         int limit) {
    std::lock_guard lock(mutex);
    // The rank is counted over the whole board, not among friends: a player placed 40th shows 40
    // even at the top of this list. The installation's own score is included. The numbered
    // parameters let ?2 be bound once and used twice.
    SqliteStatement list(db,
                         "SELECT i.public_id, i.name, 1 + (SELECT COUNT(*) FROM scores b WHERE "
                         "b.board=s.board AND b.value > s.value), s.value FROM scores s JOIN "
                         "installations i ON i.id=s.installation WHERE s.board=?1 AND "
                         "(s.installation=?2 OR s.installation IN (SELECT friend FROM friends "
                         "WHERE installation=?2)) ORDER BY s.value DESC, s.installation LIMIT ?3");
    list.Bind(1, board).Bind(2, installation).Bind(3, limit);
    return ReadScores(list);
}

// Friendship goes one way: only `installation` gains a friend, and only its own list counts toward
// the limit.
ServicesDatabase::FriendAdd ServicesDatabase::AddFriend(Id installation, Id other, int maxFriends) {
    std::lock_guard lock(mutex);
    SqliteStatement known(db, "SELECT 1 FROM friends WHERE installation=? AND friend=?");
    known.Bind(1, installation).Bind(2, other);
    // Checked before the limit, so adding a known friend again to a full list reports
    // AlreadyFriends rather than Full.
    if (known.Step()) return FriendAdd::AlreadyFriends;
    SqliteStatement count(db, "SELECT COUNT(*) FROM friends WHERE installation=?");
    count.Bind(1, installation);
    if (!count.Step() || count.Int(0) >= maxFriends) return FriendAdd::Full;
    SqliteStatement add(db, "INSERT INTO friends(installation, friend) VALUES(?,?)");
    return add.Bind(1, installation).Bind(2, other).Run() ? FriendAdd::Added : FriendAdd::Failed;
}

std::vector<ServicesDatabase::Installation> ServicesDatabase::Friends(Id installation) {
    std::lock_guard lock(mutex);
    // The join leaves out friends whose installation row does not exist.
    SqliteStatement list(db,
                         "SELECT i.id, i.public_id, i.name FROM friends f JOIN installations i "
                         "ON i.id=f.friend WHERE f.installation=? ORDER BY i.id");
    list.Bind(1, installation);
    std::vector<Installation> friends;
    while (list.Step())
        friends.push_back({list.Int(0), list.Text(1), list.Text(2)});
    return friends;
}

bool ServicesDatabase::AddReview(Id installation, int rate, const std::string& review,
                                 std::int64_t appId, int maxReviews) {
    std::lock_guard lock(mutex);
    SqliteStatement count(db, "SELECT COUNT(*) FROM reviews WHERE installation=?");
    count.Bind(1, installation);
    // The limit covers all reviews the installation has ever stored, whatever their `appId`. False
    // means either that it is reached or that the database failed.
    if (!count.Step() || count.Int(0) >= maxReviews) return false;
    SqliteStatement add(
        db, "INSERT INTO reviews(installation, rate, review, app_id, created) VALUES(?,?,?,?,?)");
    add.Bind(1, installation).Bind(2, rate).Bind(3, review).Bind(4, appId).Bind(5, Now());
    return add.Run();
}

std::int64_t ServicesDatabase::ReviewCount() {
    std::lock_guard lock(mutex);
    SqliteStatement count(db, "SELECT COUNT(*) FROM reviews");
    return count.Step() ? count.Int(0) : 0;
}

std::optional<std::string> ServicesDatabase::LatestReview() {
    std::lock_guard lock(mutex);
    // Ordered by id rather than `created`, as two reviews can share a second; a new row gets an id
    // above the largest present.
    SqliteStatement latest(db, "SELECT review FROM reviews ORDER BY id DESC LIMIT 1");
    if (!latest.Step()) return std::nullopt;
    return latest.Text(0);
}

// Stores the whole list or, if one insert fails, none of it. An empty list succeeds.
bool ServicesDatabase::UnlockAchievements(Id installation, const std::vector<std::string>& ids) {
    std::lock_guard lock(mutex);
    if (!Execute("BEGIN")) return false;
    bool ok = true;
    for (const std::string& id : ids) {
        // An achievement already unlocked is ignored, not overwritten: it keeps its first unlock
        // time and does not fail the batch.
        SqliteStatement add(db,
                            "INSERT OR IGNORE INTO achievements(installation, achievement, "
                            "unlocked) VALUES(?,?,?)");
        // `Run` stands before `ok`, so every insert is tried even after a failure; the other way
        // round, `&&` would skip the rest.
        ok = add.Bind(1, installation).Bind(2, id).Bind(3, Now()).Run() && ok;
    }
    Execute(ok ? "COMMIT" : "ROLLBACK");
    return ok;
}

std::vector<std::string> ServicesDatabase::Achievements(Id installation) {
    std::lock_guard lock(mutex);
    // Achievements unlocked in one batch often share a second, so the name settles their order.
    SqliteStatement list(db,
                         "SELECT achievement FROM achievements WHERE installation=? "
                         "ORDER BY unlocked, achievement");
    list.Bind(1, installation);
    std::vector<std::string> ids;
    while (list.Step())
        ids.push_back(list.Text(0));
    return ids;
}

// Adds events and trims the installation's log in one transaction, so a failed trim also takes
// back the new events.
bool ServicesDatabase::AddEvents(Id installation, const std::vector<std::string>& events,
                                 int maxKept) {
    std::lock_guard lock(mutex);
    if (!Execute("BEGIN")) return false;
    bool ok = true;
    for (const std::string& event : events) {
        SqliteStatement add(db, "INSERT INTO events(installation, event, created) VALUES(?,?,?)");
        ok = add.Bind(1, installation).Bind(2, event).Bind(3, Now()).Run() && ok;
    }
    // Newest first, OFFSET skips the rows to keep and lands on the first one too many; that row
    // and all older ones go. Keeping 3 of ids 1, 4, 6, 9, 12 finds 4 and deletes 1 and 4. With no
    // row too many the subquery is NULL, the comparison is never true, and nothing is deleted.
    SqliteStatement trim(db,
                         "DELETE FROM events WHERE installation=?1 AND id <= (SELECT id FROM "
                         "events WHERE installation=?1 ORDER BY id DESC LIMIT 1 OFFSET ?2)");
    ok = trim.Bind(1, installation).Bind(2, maxKept).Run() && ok;
    Execute(ok ? "COMMIT" : "ROLLBACK");
    return ok;
}

// Counts the events kept, not those ever sent, since `AddEvents` deletes old ones.
std::int64_t ServicesDatabase::EventCount(Id installation) {
    std::lock_guard lock(mutex);
    SqliteStatement count(db, "SELECT COUNT(*) FROM events WHERE installation=?");
    count.Bind(1, installation);
    return count.Step() ? count.Int(0) : 0;
}
