#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

// The settings store's in-memory shapes, shared by the store and its SQLite
// file layer. Internal to platform/storage.

/// One stored value: the store keeps ints, floats and strings apart.
using SettingsValue = std::variant<int, float, std::string>;

/// Lets string-keyed containers be searched with a string_view.
struct SettingsKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>{}(key);
    }
};

/// Every key and its value, as last read or written by this process.
using SettingsValues =
    std::unordered_map<std::string, SettingsValue, SettingsKeyHash, std::equal_to<>>;

/// Changes not yet flushed: a value to write, or nothing for a deleted key.
/// Ordered so a flush writes the keys in the same order every time.
using SettingsChanges = std::map<std::string, std::optional<SettingsValue>, std::less<>>;
