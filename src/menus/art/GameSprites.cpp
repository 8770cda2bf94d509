/*
 * Paints the UI picture set, packs it into one atlas and registers it, using a disk cache so later
 * runs can skip the painting. Install drives this: it tries ReadCache and, if that yields nothing,
 * runs Paint and SpriteSheet::Pack and passes the result to WriteCache before registering it. The
 * cache file is the serialized sheet followed by an eight-byte checksum, a layout the reader and
 * writer must share. Names and Has work from the painted list and touch neither the cache nor the
 * atlas.
 */
#include "menus/art/GameSprites.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "menus/art/AvatarArt.h"
#include "menus/art/ControlsArt.h"
#include "menus/art/HudIconArt.h"
#include "menus/art/IconArt.h"
#include "menus/art/MoneyArt.h"
#include "menus/art/PanelArt.h"
#include "platform/runtime/Debug.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PersistentDataFolder.h"

namespace {

/// The denominations the game has pictures for.
constexpr float kCoins[] = {0.5f, 1.0f, 2.0f};
constexpr float kNotes[] = {5.0f, 10.0f, 20.0f, 50.0f, 100.0f};

// Each byte is xored in before the multiply, so the result depends on the order of the bytes as
// well as their values; unsigned overflow simply wraps. Changing either constant makes existing
// cache files fail the comparison in ReadCache, so they are painted again.
std::uint64_t Checksum(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

std::optional<SpriteSheet> ReadCache(const std::string& path) {
    if (!AtomicFile::Exists(path)) return std::nullopt;
    AtomicFile::Contents contents = AtomicFile::Read(path);
    std::vector<std::uint8_t>& bytes = contents.bytes;
    // The size test has to come before the trailer is read: with fewer than eight bytes, size() -
    // 8 would wrap to a huge unsigned index.
    if (!contents.result || bytes.size() < 8) return std::nullopt;
    std::uint64_t stored = 0;
    for (int i = 0; i < 8; ++i)
        stored |= static_cast<std::uint64_t>(bytes[bytes.size() - 8 + i]) << (8 * i);
    bytes.resize(bytes.size() - 8);
    if (Checksum(bytes.data(), bytes.size()) != stored) return std::nullopt;
    return SpriteSheet::Deserialize(bytes);
}

void WriteCache(const std::string& path, const SpriteSheet& sheet) {
    std::vector<std::uint8_t> bytes = sheet.Serialize();
    const std::uint64_t sum = Checksum(bytes.data(), bytes.size());
    // Written least significant byte first whatever the machine's byte order: a sum of 0x0102 is
    // stored as 02 01 and six zeros, which ReadCache shifts back together.
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    if (const AtomicFile::Result written = AtomicFile::Write(path, bytes); !written)
        Debug::LogWarning("the UI pictures could not be cached at " + path + ": " +
                          AtomicFile::Describe(written.error));
}

}  // namespace

std::vector<SpriteSheet::Picture> GameSprites::Paint() {
    std::vector<SpriteSheet::Picture> pictures = PanelArt::All();
    for (SpriteSheet::Picture& icon : IconArt::All())
        pictures.push_back(std::move(icon));
    for (SpriteSheet::Picture& avatar : AvatarArt::All())
        pictures.push_back(std::move(avatar));
    for (SpriteSheet::Picture& glyph : HudIconArt::All())
        pictures.push_back(std::move(glyph));
    for (SpriteSheet::Picture& control : ControlsArt::All())
        pictures.push_back(std::move(control));
    for (const float value : kCoins)
        pictures.push_back(MoneyArt::Coin(value));
    for (const float value : kNotes)
        pictures.push_back(MoneyArt::Note(value));
    pictures.push_back(MoneyArt::Ticket(true));
    pictures.push_back(MoneyArt::Ticket(false));
    return pictures;
}

const std::vector<std::string>& GameSprites::Names() {
    // The initialiser runs once, on first use, and paints the whole set just to collect names,
    // even if Install took the atlas from the cache.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const SpriteSheet::Picture& p : Paint())
            list.push_back(p.name);
        return list;
    }();
    return names;
}

bool GameSprites::Has(std::string_view name) {
    const std::vector<std::string>& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string GameSprites::CachePath() {
    return PersistentDataFolder::PathOf("cache/ui-sprites-" + std::to_string(kArtVersion) + ".bin");
}

GameSprites::Installed GameSprites::Install() {
    Installed installed;
    const std::string path = CachePath();
    std::optional<SpriteSheet> sheet = ReadCache(path);
    installed.fromCache = sheet.has_value();
    if (!sheet) {
        const auto start = std::chrono::steady_clock::now();
        sheet = SpriteSheet::Pack(Paint());
        installed.paintSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Nothing has been registered or cached on this path, so the caller gets sheetSize and
        // count still at 0.
        if (!sheet) {
            Debug::LogError("the UI pictures do not fit one atlas");
            return installed;
        }
        WriteCache(path, *sheet);
    }
    sheet->Register();
    installed.sheetSize = sheet->size();
    installed.count = sheet->regions().size();
    return installed;
}
