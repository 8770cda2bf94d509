#pragma once
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/LogLevels.h"

/// One run's log on disc: "citybus-<yyyymmdd>-<hhmmss>-<pid>.log" in a
/// folder of logs, a line per entry with the local time to the millisecond,
/// the level and the category:
///
///     2026-11-01 14:03:07.412 warning platform.storage: settings flush failed
///
/// Each line is flushed as it is written, so a crash keeps what came before
/// it. Opening a new file removes the oldest runs' files, so the folder holds
/// the last `keepRuns` runs; names sort by start time, so that is by name.
class LogFile {
public:
    /// Runs kept when the caller names no other number.
    static constexpr int kDefaultKeepRuns = 5;

    /// Creates `folder` when missing and opens a new file in it; null with
    /// the reason in `error` when either fails.
    static std::unique_ptr<LogFile> Open(const std::string& folder, int keepRuns,
                                         std::string* error);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// One entry; a stack trace follows on lines of its own, indented.
    void Write(LogLevel level, std::string_view category, std::string_view message,
               std::string_view stackTrace = {});
    const std::string& Path() const { return path_; }

    /// "2026-11-01 14:03:07.412" in local time.
    static std::string Timestamp(std::chrono::system_clock::time_point when);
    /// Removes all but the newest `keepRuns` log files of the folder (the
    /// files this class names; nothing else in it is touched).
    static void RemoveOldRuns(const std::string& folder, int keepRuns);

private:
    LogFile(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    std::FILE* file_ = nullptr;
    std::string path_;
};
