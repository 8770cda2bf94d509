/*
 * Reads the level assets of one folder into a static list and keeps each level's progress in the
 * settings store rather than in the object. The first call of getObjects, also through Find, loads
 * the list; owned_ keeps the objects alive while dbMods hands out plain pointers sorted by number.
 * The progress accessors read and write the store under keys built from the level number. setStars
 * marks the cached total as stale, and getActiveStars sums it again at its next call.
 */
#include "core/SingleLevel.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "persistence/OrvPlayerPrefs.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "platform/serialization/JsonFields.h"

namespace {

/// The asset paths of the folder ("Levels/Level_1"), sorted.
std::vector<std::string> AssetPaths(const char* folder) {
    std::vector<std::string> paths;
    std::error_code error;
    // Content without levels has no level mode.
    if (!std::filesystem::exists(Resources::PathOf(folder), error)) return paths;
    std::filesystem::directory_iterator entries(Resources::PathOf(folder), error);
    if (error) {
        Debug::LogError(std::string("the level folder ") + folder +
                        " cannot be read: " + error.message());
        return paths;
    }
    for (const auto& entry : entries) {
        if (entry.path().extension() != ".json") continue;
        paths.push_back(std::string(folder) + "/" + entry.path().stem().string());
    }
    // Directory order is unspecified, so sorting makes the result repeatable. The order is by
    // text, which puts Level_10 before Level_2; getObjects sorts again by number, and of two
    // assets with the same number it keeps the one that comes first here.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

std::unique_ptr<SingleLevel> SingleLevel::Load(std::string_view path, std::string& error) {
    std::string why;
    const nlohmann::json* asset = Resources::LoadJson(path, &why);
    if (!asset) {
        error = "level " + std::string(path) + ": " + why;
        return nullptr;
    }
    auto level = std::make_unique<SingleLevel>();
    level->path = std::string(path);
    JsonFields fields(*asset, std::string(path) + ".json", JsonFieldStyle::Listed);
    fields.Int("number", level->number, 1, kMostNumber, JsonNeed::Required);
    fields.Int("showNumber", level->showNumber, 0, kMostNumber);
    fields.Int("targetTime", level->targetTime, 1, kMostSeconds, JsonNeed::Required);
    fields.Int("targetTime2", level->targetTime2, 1, kMostSeconds, JsonNeed::Required);
    fields.Int("targetTime3", level->targetTime3, 1, kMostSeconds, JsonNeed::Required);
    fields.Bool("isUnlocked", level->isUnlocked);
    // The course is the scene builder's to read.
    fields.Object("course", JsonNeed::Required);
    // Compared only once the fields themselves are good, so that a bad time does not bring a
    // second, misleading problem. Equal times pass: 60, 60, 90 is accepted, 60, 50, 90 is not.
    if (fields.Ok() &&
        !(level->targetTime <= level->targetTime2 && level->targetTime2 <= level->targetTime3))
        fields.Fail("targetTime", "must not be above targetTime2, nor that above targetTime3");
    if (!fields.Ok()) {
        error = fields.Message();
        return nullptr;
    }
    // 0, also the member's default, stands for the level's own number.
    if (level->showNumber == 0) level->showNumber = level->number;
    return level;
}

const std::vector<SingleLevel*>& SingleLevel::getObjects() {
    if (loaded) return dbMods;
    // Set before the loop because Find, called below, comes back into getObjects; it must then get
    // the partly filled list instead of starting the load again without end.
    loaded = true;
    for (const std::string& assetPath : AssetPaths(kFolder)) {
        std::string error;
        std::unique_ptr<SingleLevel> level = Load(assetPath, error);
        if (!level) {
            Debug::LogError(error);
            continue;
        }
        if (Find(level->number)) {
            Debug::LogError("level " + assetPath + ": number " + std::to_string(level->number) +
                            " is taken by another level; left out");
            continue;
        }
        dbMods.push_back(level.get());
        owned_.push_back(std::move(level));
    }
    std::sort(dbMods.begin(), dbMods.end(),
              [](const SingleLevel* a, const SingleLevel* b) { return a->number < b->number; });
    return dbMods;
}

SingleLevel* SingleLevel::Find(int number) {
    for (SingleLevel* level : getObjects()) {
        if (level->number == number) return level;
    }
    return nullptr;
}

int SingleLevel::getActiveStars() {
    if (!newData) return allStars;
    newData = false;
    allStars = 0;
    for (const SingleLevel* level : getObjects())
        allStars += level->stars();
    return allStars;
}

// Frees the levels, so pointers handed out earlier, such as those in SingleMode::levels, dangle
// afterwards. The next lookup reads the folder again.
void SingleLevel::Reset() {
    dbMods.clear();
    owned_.clear();
    loaded = false;
    newData = true;
    allStars = 0;
}

std::string SingleLevel::Key(std::string_view what) const {
    return "level_" + std::to_string(number) + "_" + std::string(what);
}

int SingleLevel::stars() const {
    return OrvPlayerPrefs::GetInt(Key("stars"));
}

void SingleLevel::setStars(int value) {
    OrvPlayerPrefs::SetInt(Key("stars"), value);
    newData = true;
}

// Either source opens the level, so setUnlocked(false) cannot close one whose asset has isUnlocked
// set.
bool SingleLevel::unlocked() const {
    return isUnlocked || OrvPlayerPrefs::GetInt(Key("unlocked")) == 1;
}

void SingleLevel::setUnlocked(bool value) {
    OrvPlayerPrefs::SetInt(Key("unlocked"), value ? 1 : 0);
}

int SingleLevel::highscore() const {
    return OrvPlayerPrefs::GetInt(Key("highscore"));
}

void SingleLevel::setHighscore(int value) {
    OrvPlayerPrefs::SetInt(Key("highscore"), value);
}

bool SingleLevel::speedBadge() const {
    return OrvPlayerPrefs::GetInt(Key("speedBadge")) == 1;
}

void SingleLevel::setSpeedBadge(bool value) {
    OrvPlayerPrefs::SetInt(Key("speedBadge"), value ? 1 : 0);
}

bool SingleLevel::cleanBadge() const {
    return OrvPlayerPrefs::GetInt(Key("cleanBadge")) == 1;
}

void SingleLevel::setCleanBadge(bool value) {
    OrvPlayerPrefs::SetInt(Key("cleanBadge"), value ? 1 : 0);
}

bool SingleLevel::precisionBadge() const {
    return OrvPlayerPrefs::GetInt(Key("precisionBadge")) == 1;
}

void SingleLevel::setPrecisionBadge(bool value) {
    OrvPlayerPrefs::SetInt(Key("precisionBadge"), value ? 1 : 0);
}

// The remainder is 0 for the last level of a group, which stands for place 8: number 8 gives 8, 9
// gives 1 and 16 gives 8.
int SingleLevel::levelNumber() const {
    const int place = number % kGroupSize;
    return place == 0 ? kGroupSize : place;
}

// The limits are inclusive and tested from the shortest up, which relies on the order that Load
// enforces. With 60, 90 and 120, 60 s earns 3 stars, 60.5 s earns 2 and 120.5 s none.
int SingleLevel::StarsForTime(float seconds) const {
    if (seconds <= static_cast<float>(targetTime)) return 3;
    if (seconds <= static_cast<float>(targetTime2)) return 2;
    if (seconds <= static_cast<float>(targetTime3)) return 1;
    return 0;
}
