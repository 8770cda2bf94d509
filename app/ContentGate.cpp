/*
 * Decides whether the game may start by checking its content folder, and skips the check when
 * nothing has changed since the last pass. Passes takes a fingerprint of the folder and the
 * executable and compares it with the one kept in the user's cache. On a mismatch the full check
 * runs; a pass stores the new fingerprint, while problems go to standard error and refuse the
 * start.
 */
#include "ContentGate.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Resources.h"
#include "platform/storage/AtomicFile.h"
#include "scenes/ContentCheck.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCacheFile = "content-check";

/// FNV-1a, 64 bits, of `text`.
std::uint64_t Hash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up could be sign-extended and change the upper bits of
        // the hash too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Describes a file by path, size and write time without reading its contents; one whose time
// cannot be read still counts, by its path and a "?".
std::string Stamp(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    const auto time = fs::last_write_time(path, error);
    if (error) return path.string() + " ?\n";
    return path.string() + " " + std::to_string(size) + " " +
           std::to_string(time.time_since_epoch().count()) + "\n";
}

/// What the check's verdict rests on: every file of the content folder (name,
/// size, time written) and the game's own executable. Empty when the folder
/// cannot be looked through.
std::string Fingerprint(const std::string& dir) {
    // This path is the same for every build, so the size and time behind it are what make a
    // rebuilt game check again.
    std::vector<std::string> stamps{Stamp("/proc/self/exe")};
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(dir, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // Kept apart from `error`, so an entry whose type cannot be read is skipped without ending
        // the walk.
        std::error_code entryError;
        if (it->is_regular_file(entryError)) stamps.push_back(Stamp(it->path()));
    }
    // A partial walk must not pass for the whole folder; the empty result makes Passes run the
    // check without the cache.
    if (error) return {};
    // Directory order is unspecified, and the hash depends on order.
    std::sort(stamps.begin(), stamps.end());
    std::string all = dir + "\n";
    for (const std::string& stamp : stamps)
        all += stamp;
    char hex[24];
    // Zero padding makes this always 16 digits, which fits the buffer and the 64-byte limit Passes
    // reads with.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Hash(all)));
    return hex;
}

/// Where the fingerprint of content found good is kept: the user's cache
/// folder ($XDG_CACHE_HOME, else ~/.cache), "citybus/content-check".
std::string CachePath() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    fs::path folder;
    // Only absolute paths count: a relative XDG_CACHE_HOME falls through to HOME, and with neither
    // usable nothing is cached.
    if (xdg && *xdg == '/')
        folder = fs::path(xdg) / "citybus";
    else if (home && *home == '/')
        folder = fs::path(home) / ".cache" / "citybus";
    else
        return {};
    std::error_code error;
    fs::create_directories(folder, error);
    return (folder / kCacheFile).string();
}

std::vector<ContentCheck::Problem> Check(const std::string& dir) {
    // The check builds and bakes in a scene of its own.
    Engine engine;
    // Declared after the engine so that it is destroyed first; the problems are returned by value
    // and outlive both.
    ContentCheck check(dir);
    check.Run();
    return check.Problems();
}

}  // namespace

bool ContentGate::Passes() {
    const std::string dir = Resources::ContentDir();
    const std::string fingerprint = Fingerprint(dir);
    const std::string cache = fingerprint.empty() ? std::string() : CachePath();
    if (!cache.empty() && AtomicFile::ReadText(cache, 64).text == fingerprint) return true;
    const std::vector<ContentCheck::Problem> problems = Check(dir);
    if (problems.empty()) {
        // Only a pass is stored, so faulty content is checked again at each start. The write's
        // result is not needed: if it fails, the next start just repeats the check.
        if (!cache.empty()) AtomicFile::Write(cache, std::string_view(fingerprint));
        return true;
    }
    for (const ContentCheck::Problem& problem : problems)
        std::fprintf(stderr, "%s: %s\n", problem.file.c_str(), problem.message.c_str());
    std::fprintf(stderr,
                 "citybus: the game does not start: %zu problem%s in the content folder %s "
                 "(citybus check-content lists the same)\n",
                 problems.size(), problems.size() == 1 ? "" : "s", dir.c_str());
    return false;
}
