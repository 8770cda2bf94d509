/*
 * Loads a folder of PNG pictures as one packed, registered sprite sheet and remembers which names
 * it holds. Both public queries go through Load, which reads the disk only the first time an atlas
 * is named. Failures are remembered too: a refused name, a missing folder or pictures that do not
 * fit leave an atlas without sprites, and later requests get that same empty answer until
 * ResetInstance.
 */
#include "persistence/SpritesAtlas.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/render/SpriteSheet.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"

namespace {
// Held by pointer so that ResetInstance can destroy the object and the next GetInstance builds a
// fresh one; a reference taken before the reset must not be used after it.
std::unique_ptr<SpritesAtlas>& Instance() {
    static std::unique_ptr<SpritesAtlas> instance;
    return instance;
}

/// A content folder name: letters, digits, '_' and '-' only, so a name read
/// from a content file cannot reach outside the content folder.
bool IsPlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        // The cast matters: isalnum is undefined for negative values, which a plain char of a
        // non-ASCII letter can have.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}
}  // namespace

SpritesAtlas& SpritesAtlas::GetInstance() {
    if (!Instance()) Instance() = std::make_unique<SpritesAtlas>();
    return *Instance();
}

void SpritesAtlas::ResetInstance() {
    Instance().reset();
}

// The reference points into `atlases_` and holds only until the next Load adds an atlas and may
// move the vector's storage. The callers here use it at once or copy from it.
const SpritesAtlas::Atlas& SpritesAtlas::Load(const std::string& atlasName) {
    for (const Atlas& atlas : atlases_)
        if (atlas.name == atlasName) return atlas;
    Atlas atlas{atlasName, {}};
    if (IsPlainName(atlasName)) {
        std::vector<SpriteSheet::Picture> pictures;
        std::error_code ec;
        const std::filesystem::path folder = Resources::PathOf(atlasName);
        std::vector<std::filesystem::path> files;
        // The error_code forms report trouble through `ec` instead of throwing, so a missing
        // folder simply yields no files.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (it->path().extension() == ".png") files.push_back(it->path());
        }
        // Directory order is unspecified; sorting gives the packer the same sequence on each run.
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files) {
            std::string error;
            // An unreadable picture is logged and left out, and the others are still packed. The
            // file name without ".png" becomes the sprite's name.
            if (auto picture = SpriteSheet::ReadPng(file.string(), file.stem().string(), error))
                pictures.push_back(std::move(*picture));
            else
                Debug::LogError("a picture of " + atlasName + " cannot be read: " + error);
        }
        if (std::optional<SpriteSheet> sheet = SpriteSheet::Pack(pictures)) {
            // The prefix has to match the name GetSprite builds: atlas "VehicleRenders" and
            // picture "bus1" give "VehicleRenders/bus1". Names are listed only after packing
            // succeeded, so GetSprite never answers one that was not registered.
            sheet->Register(atlasName + "/");
            for (const SpriteSheet::Picture& p : pictures)
                atlas.sprites.push_back(p.name);
        } else if (!pictures.empty()) {
            Debug::LogError("the pictures of " + atlasName + " do not fit one atlas");
        }
    }
    atlases_.push_back(std::move(atlas));
    return atlases_.back();
}

std::string SpritesAtlas::GetSprite(const std::string& atlasName, const std::string& spriteName) {
    const Atlas& atlas = Load(atlasName);
    const bool found =
        std::find(atlas.sprites.begin(), atlas.sprites.end(), spriteName) != atlas.sprites.end();
    return found ? atlasName + "/" + spriteName : std::string();
}

std::vector<std::string> SpritesAtlas::SpriteNames(const std::string& atlasName) {
    return Load(atlasName).sprites;
}
