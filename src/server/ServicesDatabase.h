#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
class SqliteStatement;

/// What the services server keeps: installations (a public id, the hash of
/// their token, a name), their cloud save slots, leaderboard scores, friends,
/// achievements, reviews and analytics events, in one SQLite file.
///
/// Every call runs under one lock on one connection (the server's traffic is
/// small writes; SQLite serialises writers anyway). WAL journal with
/// synchronous=NORMAL: a crash of the server loses nothing written; a power
/// cut may lose the last moments. Values reach SQL only as bound parameters.
/// The server validates requests before it calls in here; these calls only
/// keep the stored invariants (revisions, bounds on counts).
class ServicesDatabase {
public:
    using Id = std::int64_t;

    struct Installation {
        Id id = 0;
        std::string publicId;
        std::string name;
    };
    struct SlotSummary {
        int index = 0;
        std::int64_t revision = 0;
        std::string saveTime;
        std::int64_t coins = 0;
        std::int64_t bytes = 0;
    };
    struct StoredSlot {
        std::int64_t revision = 0;
        std::string save;
    };
    enum class SlotWrite { Written, Conflict, Failed };
    struct SlotWriteResult {
        SlotWrite result = SlotWrite::Failed;
        /// The slot's revision after the call (the current one on a conflict).
        std::int64_t revision = 0;
    };
    struct ScoreEntry {
        std::string id;
        std::string name;
        std::int64_t rank = 0;
        std::int64_t value = 0;
    };
    enum class FriendAdd { Added, AlreadyFriends, Full, Failed };

    ServicesDatabase() = default;
    ~ServicesDatabase();
    ServicesDatabase(const ServicesDatabase&) = delete;
    ServicesDatabase& operator=(const ServicesDatabase&) = delete;

    /// Opens (creating) the file; ":memory:" keeps everything in memory.
    bool Open(const std::string& path, std::string& error);

    /// Nothing when the table already holds `maxInstallations`.
    std::optional<Installation> Register(const std::string& tokenHash, const std::string& publicId,
                                         const std::string& name, std::int64_t maxInstallations);
    std::optional<Installation> FindByTokenHash(const std::string& tokenHash);
    std::optional<Installation> FindByPublicId(const std::string& publicId);
    bool SetName(Id installation, const std::string& name);

    std::vector<SlotSummary> Slots(Id installation);
    std::optional<StoredSlot> Slot(Id installation, int index);
    /// Writes the slot when `baseRevision` is empty (overwrite) or equals the
    /// stored revision (0: the slot must be empty).
    SlotWriteResult PutSlot(Id installation, int index, std::optional<std::int64_t> baseRevision,
                            const std::string& save, const std::string& saveTime,
                            std::int64_t coins);

    /// Keeps the best value of the installation on the board; returns it.
    std::int64_t SubmitScore(Id installation, const std::string& board, std::int64_t value);
    /// 1 + the number of better values on the board; 0 without a score.
    std::int64_t Rank(Id installation, const std::string& board);
    std::vector<ScoreEntry> TopScores(const std::string& board, int limit);
    /// The installation and its friends, best first.
    std::vector<ScoreEntry> FriendScores(Id installation, const std::string& board, int limit);

    FriendAdd AddFriend(Id installation, Id other, int maxFriends);
    std::vector<Installation> Friends(Id installation);

    /// False when the installation already left `maxReviews`.
    bool AddReview(Id installation, int rate, const std::string& review, std::int64_t appId,
                   int maxReviews);
    std::int64_t ReviewCount();
    /// The text of the newest review (tests, tools).
    std::optional<std::string> LatestReview();

    bool UnlockAchievements(Id installation, const std::vector<std::string>& ids);
    std::vector<std::string> Achievements(Id installation);

    /// Stores the events (JSON texts), keeping the newest `maxKept`.
    bool AddEvents(Id installation, const std::vector<std::string>& events, int maxKept);
    std::int64_t EventCount(Id installation);

private:
    bool Execute(const char* sql);
    std::vector<ScoreEntry> ReadScores(SqliteStatement& statement);

    std::mutex mutex;
    sqlite3* db = nullptr;
};
