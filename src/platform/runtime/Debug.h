#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/Event.h"

/// Kinds of log entries, as the log listeners see them.
enum class LogType { Log = 0, Warning = 1, Error = 2, Exception = 3 };

/// The engine's log. Entries go to standard error (filtered by the level in
/// $CITYBUS_LOG_LEVEL: "debug", "info" (default), "warning", "error", "none")
/// and to every listener of `logMessageReceived`, whatever the level.
class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    /// An exception caught at a boundary; `stackTrace` may be empty.
    static void LogException(std::string_view message, std::string_view stackTrace = {});

    /// Raised for every entry: message, stack trace, type.
    static Event<const std::string&, const std::string&, LogType> logMessageReceived;

    /// Lowest type still written to standard error; listeners see everything.
    static void SetConsoleLevel(LogType lowest);
    /// Turns standard-error output off entirely (tests that expect errors).
    static void SetConsoleEnabled(bool enabled);
};
