/*
 * Opens one log file per run and appends formatted entries to it. Open comes first: it makes the
 * folder, opens a file named after the clock and the process id, trims older runs and hands the
 * stream to a LogFile, whose destructor closes it. Write then stamps, prints and flushes each
 * entry. RunFileName and RemoveOldRuns depend on each other: the name runs from year down to
 * second, so sorting paths puts the oldest first.
 */
#include "platform/runtime/LogFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "citybus-";
constexpr std::string_view kExtension = ".log";

// The strict size test wants at least one character between the two ends, so "citybus-.log" (12
// characters) is not taken for a run's file.
bool IsRunLog(const std::string& name) {
    return name.size() > kPrefix.size() + kExtension.size() && name.starts_with(kPrefix) &&
           name.ends_with(kExtension);
}

std::tm LocalTime(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

std::string RunFileName(std::chrono::system_clock::time_point now) {
    const std::tm local = LocalTime(std::chrono::system_clock::to_time_t(now));
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string(kPrefix) + stamp + "-" + std::to_string(getpid()) + std::string(kExtension);
}

}  // namespace

std::string LogFile::Timestamp(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const std::tm local = LocalTime(system_clock::to_time_t(when));
    const auto millis = duration_cast<milliseconds>(when.time_since_epoch()).count() % 1000;
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    // Continues at `length`, over the terminator strftime left: 19 characters plus ".412" make 23,
    // well within the buffer.
    std::snprintf(text + length, sizeof text - length, ".%03d", static_cast<int>(millis));
    return text;
}

void LogFile::RemoveOldRuns(const std::string& folder, int keepRuns) {
    std::error_code error;
    std::vector<fs::path> runs;
    // With `error` passed, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && IsRunLog(entry.path().filename().string()))
            runs.push_back(entry.path());
    }
    // The signed comparison lets a negative `keepRuns` through to the clamp below, where it counts
    // as 0. With 7 runs and `keepRuns` 5, `drop` is 2.
    if (static_cast<int>(runs.size()) <= keepRuns) return;
    std::sort(runs.begin(), runs.end());
    const std::size_t drop = runs.size() - static_cast<std::size_t>(std::max(keepRuns, 0));
    // Another run may be removing the same files: a file already gone is fine.
    for (std::size_t i = 0; i < drop; ++i)
        fs::remove(runs[i], error);
}

std::unique_ptr<LogFile> LogFile::Open(const std::string& folder, int keepRuns,
                                       std::string* error) {
    std::error_code made;
    fs::create_directories(folder, made);
    if (made) {
        if (error) *error = "cannot create the log folder " + folder + ": " + made.message();
        return nullptr;
    }
    const std::string path =
        (fs::path(folder) / RunFileName(std::chrono::system_clock::now())).string();
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        if (error) *error = "cannot open the log file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // Runs after fopen has created the new file, so that file counts as one of the `keepRuns`.
    RemoveOldRuns(folder, keepRuns);
    return std::unique_ptr<LogFile>(new LogFile(file, path));
}

LogFile::~LogFile() {
    if (file_) std::fclose(file_);
}

void LogFile::Write(LogLevel level, std::string_view category, std::string_view message,
                    std::string_view stackTrace) {
    const std::string stamp = Timestamp(std::chrono::system_clock::now());
    std::fprintf(file_, "%s %s %.*s: %.*s\n", stamp.c_str(), LogLevels::Name(level),
                 static_cast<int>(category.size()), category.data(),
                 static_cast<int>(message.size()), message.data());
    // Each pass cuts one line off the front; without a newline the rest is the last line. "a\nb\n"
    // prints two lines, as nothing is left after the final newline.
    while (!stackTrace.empty()) {
        const auto end = stackTrace.find('\n');
        const std::string_view line = stackTrace.substr(0, end);
        std::fprintf(file_, "    %.*s\n", static_cast<int>(line.size()), line.data());
        stackTrace =
            end == std::string_view::npos ? std::string_view() : stackTrace.substr(end + 1);
    }
    std::fflush(file_);
}
