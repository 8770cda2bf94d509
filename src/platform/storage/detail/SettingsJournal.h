#pragma once
#include <cstdint>
#include <string>

/// The settings store's identity and its journal (the "-wal" file SQLite
/// keeps beside the database in WAL mode).
///
/// SQLite replays whatever journal lies beside a database, checking only
/// that the journal is whole, not whose it is: a journal of another
/// database copied there would put that database's pages in place of the
/// store's. So the store carries a random identity in its header (SQLite's
/// application id, at byte 68 of the file) and every flush rewrites the
/// header page, so every commit in the journal carries the identity too. A
/// journal whose replay changes the identity read from the file itself
/// belongs to another database; it is moved aside, the store opens as the
/// file holds it, and a message says so.
class SettingsJournal {
public:
    /// The identity in the header of the database file itself (not through
    /// its journal); 0 for a store that has none yet, or a file that is not
    /// a database.
    static std::uint32_t IdentityInFile(const std::string& databasePath);
    /// Whether a journal with content lies beside the database.
    static bool HasJournal(const std::string& databasePath);
    /// A fresh identity: random, never 0, a positive 32-bit number.
    static std::int32_t NewIdentity();
    /// Moves the journal and its index ("-wal", "-shm") to
    /// "<path>-wal.<why>" (".<why>.1", ".<why>.2"… when taken). False with
    /// the reason in `error` when it cannot.
    static bool SetJournalAside(const std::string& databasePath, const std::string& why,
                                std::string& destination, std::string& error);
};
