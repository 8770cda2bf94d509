/*
 * Builds a mode from its JSON asset by turning a bus path and a list of level numbers into
 * pointers, then answers questions about stars, level order and unlocking from them. The levels
 * belong to SingleLevel's static list, so a mode holds borrowed pointers that SingleLevel::Reset
 * invalidates. Stars are read from the settings store at each call; no sum is cached here.
 */
#include "core/SingleMode.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/SingleLevel.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/SingleTruck.h"
#include "platform/runtime/Resources.h"
#include "platform/serialization/JsonFields.h"

namespace {

constexpr int kMostFigure = 1000000;
constexpr int kMostLevels = 64;

}  // namespace

int SingleMode::getActiveStars() const {
    int sum = 0;
    for (const SingleLevel* level : levels)
        sum += level->stars();
    return sum;
}

int SingleMode::getStars() const {
    return 3 * static_cast<int>(levels.size());
}

SingleLevel* SingleMode::getNextLevel() const {
    const SingleLevel* current = Modes::currentLevel;
    if (!current) return nullptr;
    const auto found = std::find(levels.begin(), levels.end(), current);
    if (found == levels.end() || found + 1 == levels.end()) return nullptr;
    return *(found + 1);
}

// The argument is a position in the list, not SingleLevel::number: with levels 9 to 16 listed, 1
// gives level 9.
SingleLevel* SingleMode::LevelAt(int levelNumber) const {
    if (levelNumber < 1 || levelNumber > static_cast<int>(levels.size())) return nullptr;
    return levels[static_cast<std::size_t>(levelNumber - 1)];
}

// The bus's num is part of the key, so modes that share a key but not a bus number open
// separately; without a truck the suffix is 0.
std::string SingleMode::UnlockKey() const {
    return key + "_" + std::to_string(truck ? truck->num : 0);
}

// The presence of the key is enough; its stored value is not read.
bool SingleMode::unlocked() const {
    return isUnlocked || OrvPlayerPrefs::HasKey(UnlockKey());
}

void SingleMode::Unlock() {
    OrvPlayerPrefs::SetInt(UnlockKey(), 1);
    OrvPlayerPrefs::Save();
}

std::unique_ptr<SingleMode> SingleMode::Load(std::string_view path, std::string& error) {
    std::string why;
    const nlohmann::json* asset = Resources::LoadJson(path, &why);
    if (!asset) {
        error = "mode " + std::string(path) + ": " + why;
        return nullptr;
    }
    auto mode = std::make_unique<SingleMode>();
    const std::string where = std::string(path) + ".json";
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole path becomes
    // the name.
    mode->name = std::string(path.substr(path.find_last_of('/') + 1));
    JsonFields fields(*asset, where, JsonFieldStyle::Listed);
    std::string truckPath;
    std::vector<int> numbers;
    int difficulty = 0;
    fields.String("title", mode->title, JsonNeed::NonEmpty);
    fields.String("truck", truckPath, JsonNeed::NonEmpty);
    fields.String("bus", mode->bus);
    fields.IndexList("levels", numbers, SingleLevel::kMostNumber);
    fields.Name("difficulty", Modes::ModeTypeNames(), difficulty, JsonNeed::Required);
    fields.String("key", mode->key, JsonNeed::NonEmpty);
    fields.Int("starsNeeded", mode->starsNeeded, 0, kMostFigure);
    fields.Int("degree", mode->degree, 0, kMostFigure);
    fields.String("description", mode->description);
    fields.Int("price", mode->price, 0, kMostFigure);
    fields.Bool("isUnlocked", mode->isUnlocked);
    if (fields.Ok() && (numbers.empty() || numbers.size() > kMostLevels))
        fields.Fail("levels", "must list 1 to " + std::to_string(kMostLevels) + " level numbers");
    if (!fields.Ok()) {
        error = fields.Message();
        return nullptr;
    }
    // The reader gives an index into ModeTypeNames, so that list must keep the order of the enum's
    // values.
    mode->difficulty = static_cast<Modes::ModeTypes>(difficulty);
    mode->truck = SingleTruck::Load(truckPath);
    if (!mode->truck) {
        error = "mode " + where + ": its bus \"" + truckPath + "\" does not load";
        return nullptr;
    }
    for (int number : numbers) {
        SingleLevel* level = SingleLevel::Find(number);
        if (!level) {
            error = "mode " + where + ": it lists level " + std::to_string(number) +
                    ", which is not in the folder " + SingleLevel::kFolder;
            return nullptr;
        }
        // getNextLevel searches for the first match, so a repeat would send play back: in 1, 2, 1,
        // 3 the level after the second 1 would be 2.
        if (std::find(mode->levels.begin(), mode->levels.end(), level) != mode->levels.end()) {
            error = "mode " + where + ": it lists level " + std::to_string(number) + " twice";
            return nullptr;
        }
        mode->levels.push_back(level);
    }
    return mode;
}
