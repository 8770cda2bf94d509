#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// How much a log entry matters, lowest first.
enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

/// Which entries of each log category are kept, as `$CITYBUS_LOG` sets them.
///
/// The setting is a comma-separated list of items, each either a level
/// ("debug", "info", "warning", "error", "none") for every category or
/// "category=level" for one category and those under it: "platform" covers
/// "platform.render" and "platform.audio"; the longest matching category
/// wins. "roads=debug,platform=warning" keeps everything of the road network,
/// only warnings and errors of the engine, and the rest from "info" up.
///
/// Categories are named after the folder a log call sits in (see
/// `CategoryOfSource`); a call may also name its own ("pads").
class LogLevels {
public:
    /// The levels of `setting`; items that cannot be read are skipped and
    /// described in `problems` (one sentence each) when it is given.
    static LogLevels Parse(std::string_view setting, std::string* problems = nullptr);

    /// The level below which `category`'s entries are dropped.
    LogLevel LevelOf(std::string_view category) const;
    /// Whether the setting names `category`, one above it, or every category
    /// with a bare level: the player asked to see that category's entries.
    bool Names(std::string_view category) const;
    /// Lowers the level of the categories no item names to `level` (the
    /// older $CITYBUS_LOG_LEVEL=debug does this); a higher level is ignored.
    void LowerDefault(LogLevel level);

    /// "debug", "info", "warning" (or "warn"), "error", "none" (or "off").
    static std::optional<LogLevel> ParseLevel(std::string_view name);
    static const char* Name(LogLevel level);

    /// The category of a source file, from its path: "roads", "busline"…
    /// for the game's folders under src/, "platform.render",
    /// "platform.audio"… for the engine's, and "app", "tests", "bench" or
    /// "fuzz" for the rest; "game" when the path names none of them.
    static std::string CategoryOfSource(std::string_view file);

private:
    /// The rule for `category`: the longest category item covering it.
    const std::pair<std::string, LogLevel>* RuleFor(std::string_view category) const;

    LogLevel defaultLevel_ = LogLevel::Info;
    bool defaultNamed_ = false;
    std::vector<std::pair<std::string, LogLevel>> rules_;
};
