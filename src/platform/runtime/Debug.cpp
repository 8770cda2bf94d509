/*
 * Sends every log call through `Write`, which drops entries below their category's level and
 * passes the rest to the console, the log file and the listeners. Calls without a category first
 * get one from their source file through `CategoryOf`. Settings, file and category cache sit in
 * one `LogState` behind a mutex that is not recursive, so `CategoryOf` releases it before `Write`
 * takes it. A failed assertion bypasses this path and writes directly before aborting.
 */
#include "platform/runtime/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/runtime/Assert.h"
#include "platform/runtime/LogFile.h"

Event<const std::string&, const std::string&, LogType> Debug::logMessageReceived;

namespace {

struct LogState {
    std::mutex mutex;
    LogLevels levels;
    LogLevel consoleLowest = LogLevel::Warning;
    bool consoleEnabled = true;
    std::unique_ptr<LogFile> file;
    /// Source file name (as the compiler spells it, one pointer per file) to category.
    std::unordered_map<const char*, std::string> categories;

    LogState() { ReadEnvironment(); }

    // Takes no lock itself: the constructor runs before anyone else can reach the state, and later
    // callers must hold `mutex`. Both console fields are reset first, so a repeated call keeps
    // nothing from earlier setters.
    void ReadEnvironment() {
        std::string problems;
        const char* setting = std::getenv("CITYBUS_LOG");
        levels = LogLevels::Parse(setting ? setting : "", &problems);
        if (!problems.empty()) std::fprintf(stderr, "warning: CITYBUS_LOG: %s\n", problems.c_str());
        consoleLowest = LogLevel::Warning;
        consoleEnabled = true;
        const char* console = std::getenv("CITYBUS_LOG_LEVEL");
        if (!console || !*console) return;
        const std::optional<LogLevel> level = LogLevels::ParseLevel(console);
        if (!level) {
            std::fprintf(stderr, "warning: CITYBUS_LOG_LEVEL: \"%s\" is not a log level\n",
                         console);
            return;
        }
        consoleEnabled = *level != LogLevel::None;
        consoleLowest = *level;
        // `Write` tests the category level before the console threshold. With "debug" here and a
        // category still at info, a debug entry would be dropped before the console was
        // considered, so the default level has to come down too.
        levels.LowerDefault(*level);
    }
};

LogState& State() {
    // Built on first use, so logging also works from another file's static initialisers, and the
    // language makes that first construction thread-safe.
    static LogState state;
    return state;
}

// Exceptions have no level of their own and count as errors. The return after the switch covers
// values outside the enum.
LogLevel LevelOfType(LogType type) {
    switch (type) {
        case LogType::Log:
            return LogLevel::Info;
        case LogType::Warning:
            return LogLevel::Warning;
        case LogType::Error:
        case LogType::Exception:
            return LogLevel::Error;
    }
    return LogLevel::Info;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Log:
            return "";
        case LogType::Warning:
            return "warning: ";
        case LogType::Error:
            return "error: ";
        case LogType::Exception:
            return "exception: ";
    }
    return "";
}

/// Writes one entry of `category` at `level`, shown to listeners as `type`.
void Write(LogLevel level, LogType type, std::string_view category, std::string_view message,
           std::string_view stackTrace) {
    LogState& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (level < state.levels.LevelOf(category)) return;
        const bool named = state.levels.Names(category);
        // A named category skips the console threshold. With "roads=debug" and the threshold at
        // warning, a debug entry from "roads" is printed, while an info entry from an unnamed
        // category at level info reaches just the file and the listeners.
        if (state.consoleEnabled && (named || level >= state.consoleLowest)) {
            // The length is passed along because a `string_view` need not end in a null character.
            std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(message.size()),
                         message.data());
        }
        // Written under the lock, so `StopLogFile` or `StartLogFile` on another thread cannot
        // destroy the file in the middle of an entry.
        if (state.file) state.file->Write(level, category, message, stackTrace);
    }
    // Outside the lock: a listener may log in turn.
    if (Debug::logMessageReceived.HasHandlers()) {
        Debug::logMessageReceived.Invoke(std::string(message), std::string(stackTrace), type);
    }
}

/// The category of a call's source file, worked out once per file.
std::string CategoryOf(const Debug::Where& where) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // The key compares by address, not by text, which keeps the lookup cheap. The same name at two
    // addresses would just fill two entries with equal categories.
    auto it = state.categories.find(where.file_name());
    if (it == state.categories.end())
        it = state.categories
                 .emplace(where.file_name(), LogLevels::CategoryOfSource(where.file_name()))
                 .first;
    // Returned as a copy, since the map may be changed by another thread once the lock is gone.
    return it->second;
}

}  // namespace

void Debug::Log(std::string_view message, Where where) {
    // The temporary category string lives until the end of this statement, so the view `Write`
    // receives stays valid throughout the call.
    Write(LogLevel::Info, LogType::Log, CategoryOf(where), message, {});
}
void Debug::LogWarning(std::string_view message, Where where) {
    Write(LogLevel::Warning, LogType::Warning, CategoryOf(where), message, {});
}
void Debug::LogError(std::string_view message, Where where) {
    Write(LogLevel::Error, LogType::Error, CategoryOf(where), message, {});
}
void Debug::LogException(std::string_view message, std::string_view stackTrace, Where where) {
    Write(LevelOfType(LogType::Exception), LogType::Exception, CategoryOf(where), message,
          stackTrace);
}
void Debug::LogDebug(std::string_view message, Where where) {
    // Listeners have no debug type, so the entry reaches them as `LogType::Log`; the file still
    // gets the real level.
    Write(LogLevel::Debug, LogType::Log, CategoryOf(where), message, {});
}

// A second string selects this overload because `Where` does not convert from one. The category is
// used as given, without the source lookup.
void Debug::Log(std::string_view category, std::string_view message) {
    Write(LogLevel::Info, LogType::Log, category, message, {});
}
void Debug::LogWarning(std::string_view category, std::string_view message) {
    Write(LogLevel::Warning, LogType::Warning, category, message, {});
}
void Debug::LogError(std::string_view category, std::string_view message) {
    Write(LogLevel::Error, LogType::Error, category, message, {});
}
void Debug::LogDebug(std::string_view category, std::string_view message) {
    Write(LogLevel::Debug, LogType::Log, category, message, {});
}

// Moves the console threshold alone: entries their category's level drops stay dropped, and named
// categories are still printed. `LogType::Log` maps to info, so debug cannot be chosen here.
void Debug::SetConsoleLevel(LogType lowest) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleLowest = LevelOfType(lowest);
}
void Debug::SetConsoleEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleEnabled = enabled;
}
void Debug::SetLevels(const LogLevels& levels) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Also replaces which categories count as named, and with that which ones skip the console
    // threshold.
    state.levels = levels;
}
void Debug::ReadEnvironment() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.ReadEnvironment();
}

bool Debug::StartLogFile(const std::string& folder, int keepRuns) {
    std::string error;
    // Opened before the lock is taken, so other threads can log meanwhile. On failure a file that
    // is already open stays in use.
    std::unique_ptr<LogFile> file = LogFile::Open(folder, keepRuns, &error);
    if (!file) {
        std::fprintf(stderr, "warning: no log file is kept: %s\n", error.c_str());
        return false;
    }
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Any earlier file is closed here, after the new one has opened.
    state.file = std::move(file);
    return true;
}

void Debug::StopLogFile() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.file.reset();
}

std::string Debug::LogFilePath() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.file ? state.file->Path() : std::string();
}

namespace citybus::detail {
// Prints first and unconditionally, whatever the levels and console settings say. An assertion can
// fail while this thread already holds the mutex, and waiting for it would then hang instead of
// ending the process.
void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n  %s\n", file, line, condition, message);
    // The log file keeps it too; the lock is not taken, the process ends here.
    if (LogFile* log = State().file.get())
        log->Write(LogLevel::Error, LogLevels::CategoryOfSource(file),
                   std::string("assertion failed: ") + condition + ": " + message);
    // Ends the process without running destructors, so the entry has to be written before this
    // point.
    std::abort();
}
}  // namespace citybus::detail
