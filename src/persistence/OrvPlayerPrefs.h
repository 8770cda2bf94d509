#pragma once
#include <string>
#include <string_view>

/// The game's thin access to the settings store (the persistent key-value
/// store of ints, floats and strings). Every call goes straight to the
/// store, so a key written here is read by code that uses the store directly
/// and the other way round.
///
/// Reads of a missing key, or of a key stored with another type, return the
/// type's default (0, 0, "") and create nothing. Writes stay in memory until
/// `Save` flushes them; only the operations that say so call it (profile
/// save and deletion, wallet changes, slot creation, the screens that mark a
/// purchase).
///
/// The cloud switch is off and nothing turns it on: the `forceCloud`
/// arguments are accepted and ignored, and `Synchronize` writes nothing.
class OrvPlayerPrefs {
public:
    /// Always false: there is no cloud store.
    static inline bool useCloud = false;

    static bool HasKey(std::string_view key, bool forceCloud = false);
    /// The stored int, 0 when missing or not an int.
    static int GetInt(std::string_view key, bool forceCloud = false);
    static void SetInt(std::string_view key, int value, bool forceCloud = false);
    /// The stored float, 0 when missing or not a float.
    static float GetFloat(std::string_view key);
    static void SetFloat(std::string_view key, float value);
    /// The stored string, "" when missing or not a string.
    static std::string GetString(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    /// Writes every pending change to persistent storage now. False when the
    /// store could not write (its reason is logged; the changes stay pending
    /// and the next flush retries).
    static bool Save();
    /// The commit point of the former cloud store: flushes only when
    /// `useCloud` is set, so it does nothing.
    static void Synchronize();
};
