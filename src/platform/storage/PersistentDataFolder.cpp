/*
 * Works out one folder from the environment and the user table, creates it on demand and builds
 * file names inside it. ResolvedPath only computes, Ensure adds the creation, Path adds the
 * logging, and PathOf checks a name before it goes through Path.
 */
#include "platform/storage/PersistentDataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/detail/PathNames.h"
#include "platform/runtime/Debug.h"

namespace {

constexpr const char* kFolderName = "citybus";

// getenv gives null for an unset variable; that becomes an empty string, so callers treat unset
// and empty alike.
std::string NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeFolder() {
    std::string home = NonEmptyEnv("HOME");
    if (!home.empty()) return home;
    // No HOME (a service account, a stripped environment): ask the user table.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

// "/data//" becomes "/data"; a lone "/" stays, as the root has no shorter name.
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

std::string PersistentDataFolder::ResolvedPath() {
    std::string folder = NonEmptyEnv("CITYBUS_DATA_DIR");
    if (!folder.empty()) return WithoutTrailingSlashes(folder);
    std::string xdg = NonEmptyEnv("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') {
        return WithoutTrailingSlashes(xdg) + "/" + kFolderName;
    }
    return WithoutTrailingSlashes(HomeFolder()) + "/.local/share/" + kFolderName;
}

bool PersistentDataFolder::Ensure(std::string* error) {
    const std::filesystem::path folder = ResolvedPath();
    std::error_code code;
    // The error_code forms report a failure through `code` instead of throwing.
    if (std::filesystem::is_directory(folder, code)) return true;
    std::filesystem::create_directories(folder, code);
    if (!code && std::filesystem::is_directory(folder, code)) return true;
    if (error) {
        *error = "cannot create the data folder " + folder.string() + ": " +
                 (code ? code.message() : std::string("a file of that name is in the way"));
    }
    return false;
}

std::string PersistentDataFolder::Path() {
    std::string error;
    if (!Ensure(&error)) Debug::LogError(error);
    return ResolvedPath();
}

std::string PersistentDataFolder::PathOf(std::string_view fileName) {
    // "/a.dat" becomes "a.dat" and is accepted, while "//a.dat" becomes "/a.dat" and is refused
    // below.
    if (!fileName.empty() && fileName.front() == '/') fileName.remove_prefix(1);
    if (fileName.empty() || fileName.front() == '/' || PathNames::HasParentPart(fileName)) {
        Debug::LogError("refused a data file name that leaves the data folder: \"" +
                        std::string(fileName) + "\"");
        return {};
    }
    return Path() + "/" + std::string(fileName);
}
