#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// The game's settings store: a persistent key-value store of ints, floats
/// and strings in the data folder (a SQLite file, "settings.db"), read and
/// written by every part of the game that keeps options or progress.
///
/// How it works:
/// - The store opens itself on first use: it reads every key of the file into
///   memory. Reads are served from memory.
/// - Writes (`Set…`, `DeleteKey`, `DeleteAll`) change memory at once and stay
///   pending until `Save()`, which writes all pending changes in one
///   transaction. A process that dies before `Save()` loses only the changes
///   since the last save; the file always holds the last saved state.
/// - A key holds one type. Reading it as another type, or reading a missing
///   key, gives the caller's default and changes nothing.
/// - Another game process may use the same file: each flush writes only its
///   own changes, under SQLite's lock. A flush that cannot get the lock within
///   the busy timeout keeps its changes pending (the next `Save()` retries)
///   and logs a warning.
/// - A file that is not a valid database is renamed "settings.db.corrupt"
///   (numbered when taken) and a fresh store starts; a store that cannot be
///   opened at all (no data folder, read-only file) is logged as an error and
///   the game goes on with the values in memory only.
/// - Pending changes are also written when the process ends normally.
///
/// Keys are any text (player names included); they only ever reach SQLite as
/// bound parameters. All functions are safe to call from any thread.
class SettingsStore {
public:
    /// Name of the store's file in the data folder.
    static constexpr const char* kFileName = "settings.db";
    /// How long a flush waits for another process's lock, by default.
    static constexpr int kDefaultBusyTimeoutMs = 2000;

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    /// Whether the key holds a value of any type.
    static bool HasKey(std::string_view key);
    /// Every key that holds a value, in ascending order (a repair walks
    /// what survives of a damaged record).
    static std::vector<std::string> Keys();
    static void DeleteKey(std::string_view key);
    /// Removes every key (written to the file at the next `Save()`).
    static void DeleteAll();

    /// Writes every pending change to the file in one transaction. True when
    /// nothing is left pending; false when the file is locked by another
    /// process, cannot be written, or the store runs in memory only (the
    /// changes then stay pending; the reason is logged).
    static bool Save();

    /// Saves, then closes the file and forgets everything in memory; the next
    /// call opens the store again, in the data folder as it is then resolved.
    /// Tests call it between cases; the app may call it at shutdown.
    static void Close();

    /// Whether the store has a file behind it (false: memory only).
    static bool IsPersistent();
    /// Number of keys changed or deleted since the last successful save.
    static std::size_t PendingChangeCount();
    /// The file the store uses or would use: the data folder + "/settings.db".
    static std::string FilePath();
    /// How long a flush waits for another process's lock (tools and tests).
    static void SetBusyTimeout(int milliseconds);
};
