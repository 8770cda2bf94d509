#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/Event.h"
#include "platform/runtime/LogLevels.h"

/// Kinds of log entries, as the log listeners see them.
enum class LogType { Log = 0, Warning = 1, Error = 2, Exception = 3 };

/// The engine's log.
///
/// Every entry has a category: the folder of the call ("roads",
/// "platform.render", see `LogLevels::CategoryOfSource`), or one the call
/// names (`Debug::Log("pads", …)`). `$CITYBUS_LOG` sets the level of each
/// category ("roads=debug,platform=warning", default "info"); an entry below
/// its category's level is dropped. The entries kept go
/// - to every listener of `logMessageReceived` (the on-screen log overlay),
/// - to the run's log file when one is open (`StartLogFile`: the game keeps
///   one in its data folder), with the time, level and category,
/// - to standard error when they are warnings or errors, or belong to a
///   category that $CITYBUS_LOG names. The older `$CITYBUS_LOG_LEVEL`
///   ("debug", "info", "warning", "error", "none") sets that threshold for
///   the console instead.
class Debug {
public:
    /// Where a log call stands in the source. `current()` is evaluated at the
    /// call as a default argument. (Not std::source_location: clang 14, which
    /// builds the fuzz targets, lacks what libstdc++'s one needs.)
    struct Where {
        const char* file = "";
        static constexpr Where current(const char* file = __builtin_FILE()) { return Where{file}; }
        constexpr const char* file_name() const { return file; }
    };

    static void Log(std::string_view message, Where where = Where::current());
    static void LogWarning(std::string_view message, Where where = Where::current());
    static void LogError(std::string_view message, Where where = Where::current());
    /// An exception caught at a boundary; `stackTrace` may be empty.
    static void LogException(std::string_view message, std::string_view stackTrace = {},
                             Where where = Where::current());
    /// Detail only worth keeping while looking into something: kept when the
    /// category's level is "debug", and then passed on as a plain entry.
    static void LogDebug(std::string_view message, Where where = Where::current());

    /// The same under a category the call names.
    static void Log(std::string_view category, std::string_view message);
    static void LogWarning(std::string_view category, std::string_view message);
    static void LogError(std::string_view category, std::string_view message);
    static void LogDebug(std::string_view category, std::string_view message);

    /// Raised for every entry kept: message, stack trace, type.
    static Event<const std::string&, const std::string&, LogType> logMessageReceived;

    /// Lowest type written to standard error for the categories $CITYBUS_LOG
    /// does not name (warnings unless $CITYBUS_LOG_LEVEL says otherwise).
    static void SetConsoleLevel(LogType lowest);
    /// Turns standard-error output off entirely (tests that expect errors).
    static void SetConsoleEnabled(bool enabled);
    /// Replaces the category levels (tests); `ReadEnvironment` goes back to
    /// what $CITYBUS_LOG and $CITYBUS_LOG_LEVEL say.
    static void SetLevels(const LogLevels& levels);
    static void ReadEnvironment();

    /// Opens this run's log file in `folder`, keeping the files of the last
    /// `keepRuns` runs there. False, with the reason on standard error, when
    /// it cannot be opened; the game then runs on without one.
    static bool StartLogFile(const std::string& folder, int keepRuns);
    /// Closes the log file; entries go on to the listeners and the console.
    static void StopLogFile();
    /// The open log file, or "" without one.
    static std::string LogFilePath();
};
