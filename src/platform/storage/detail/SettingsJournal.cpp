/*
 * Reads a database's identity straight from its header bytes, detects a non-empty journal beside
 * it, draws new identities and renames a journal out of the way. The functions share no state and
 * work from the database path, adding suffixes to reach the companion files. Failures come back as
 * 0 or false, not as exceptions from the filesystem calls.
 */
#include "platform/storage/detail/SettingsJournal.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <system_error>

namespace {

constexpr char kDatabaseMagic[] = "SQLite format 3";
/// Where SQLite keeps the application id in the header, big-endian.
constexpr std::size_t kIdentityOffset = 68;
constexpr std::size_t kHeaderBytes = 100;
constexpr const char* kJournalSuffix = "-wal";
constexpr const char* kIndexSuffix = "-shm";
constexpr int kMostCopies = 1000;

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

std::uint32_t SettingsJournal::IdentityInFile(const std::string& databasePath) {
    // Never waits on a FIFO put where the store belongs.
    std::error_code error;
    if (!std::filesystem::is_regular_file(databasePath, error)) return 0;
    std::ifstream file(databasePath, std::ios::binary);
    std::array<unsigned char, kHeaderBytes> header{};
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) return 0;
    // The array's terminating NUL is compared too, so all 16 bytes must match.
    if (!std::equal(std::begin(kDatabaseMagic), std::end(kDatabaseMagic), header.begin())) return 0;
    const unsigned char* id = header.data() + kIdentityOffset;
    // Each byte is widened before shifting, since a promoted int could overflow at 24 bits; bytes
    // 0, 0, 1, 2 give 258.
    return (std::uint32_t{id[0]} << 24) | (std::uint32_t{id[1]} << 16) |
           (std::uint32_t{id[2]} << 8) | std::uint32_t{id[3]};
}

bool SettingsJournal::HasJournal(const std::string& databasePath) {
    std::error_code error;
    const auto size = std::filesystem::file_size(databasePath + kJournalSuffix, error);
    // A missing file sets `error`, so it counts as no journal, just like an empty one.
    return !error && size > 0;
}

std::int32_t SettingsJournal::NewIdentity() {
    std::random_device entropy;
    std::uniform_int_distribution<std::int32_t> pick(1, std::numeric_limits<std::int32_t>::max());
    return pick(entropy);
}

bool SettingsJournal::SetJournalAside(const std::string& databasePath, const std::string& why,
                                      std::string& destination, std::string& error) {
    const std::string base = databasePath + kJournalSuffix + "." + why;
    destination = base;
    // Both names must be free, because a rename can replace an existing file. With the base and
    // ".1" taken, the loop ends on ".2"; it gives up once ".1000" is taken too.
    for (int copy = 1; Exists(destination) || Exists(destination + kIndexSuffix); ++copy) {
        if (copy > kMostCopies) {
            error = "too many earlier copies of " + base;
            return false;
        }
        destination = base + "." + std::to_string(copy);
    }
    std::error_code code;
    std::filesystem::rename(databasePath + kJournalSuffix, destination, code);
    if (code) {
        error = "cannot move " + databasePath + kJournalSuffix + " aside: " + code.message();
        return false;
    }
    if (Exists(databasePath + kIndexSuffix))
        std::filesystem::rename(databasePath + kIndexSuffix, destination + kIndexSuffix, code);
    return true;
}
