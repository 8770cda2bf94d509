/*
 * Loads achievement definitions into a static list and checks them against counters that are
 * already in the settings store. Nothing here writes a counter, so a caller must store the new
 * count before it calls updateAchievements. The pointer that call returns leads into the static
 * list and holds only until init or Clear empties it.
 */
#include "services/ZedudarAchievements.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "persistence/OrvPlayerPrefs.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"

namespace {

using TYPE = ZedudarAchievement::TYPE;

// The counter is a copy read when the rule is made, so one check compares a single value with all
// thresholds.
struct Rule {
    TYPE type;
    float counter;
    std::function<bool(float counter, float threshold)> meets;
};

std::optional<Rule> RuleFor(const std::string& gameEvent) {
    if (gameEvent == "highscore")
        return Rule{TYPE::SCORE, static_cast<float>(OrvPlayerPrefs::GetInt("highscore")),
                    std::greater<float>()};
    if (gameEvent == "distance")
        return Rule{TYPE::DISTANCE, OrvPlayerPrefs::GetFloat("truck_distance"),
                    std::greater<float>()};
    if (gameEvent == "obstacle")
        return Rule{TYPE::OBSTACLE, OrvPlayerPrefs::GetFloat("truck_obstacle"),
                    std::greater_equal<float>()};
    // The match is exact: a counter of 3 meets a threshold of 3 but not one of 2.
    if (gameEvent == "stars")
        return Rule{TYPE::STARS, OrvPlayerPrefs::GetFloat("truck_3stars"), std::equal_to<float>()};
    return std::nullopt;
}

std::vector<std::filesystem::path> DefinitionFiles() {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    std::filesystem::directory_iterator entries(Resources::PathOf(ZedudarAchievements::kFolder),
                                                error);
    // A folder that cannot be opened sets the error, so the loop is skipped and the list stays
    // empty.
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error))
        if (entries->path().extension() == ".json") files.push_back(entries->path());
    // Directory order is unspecified; sorting keeps the winner of a tie in updateAchievements the
    // same on each run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void ZedudarAchievements::init() {
    Debug::Log("TRUCK ACHIEVEMENTS");
    dbAchievements.clear();
    for (const auto& file : DefinitionFiles()) {
        const std::string path = std::string(kFolder) + "/" + file.filename().string();
        const nlohmann::json* asset = Resources::LoadJson(path);
        std::string error = asset ? "" : "not readable JSON";
        auto achievement = asset ? ZedudarAchievement::FromJson(*asset, error) : std::nullopt;
        if (!achievement) {
            Debug::LogError("Achievement " + path + ": " + error);
            continue;
        }
        dbAchievements.push_back(std::move(*achievement));
    }
    // Set even when no definition was usable, so an empty folder is not scanned again at each
    // check.
    loaded = true;
}

void ZedudarAchievements::EnsureLoaded() {
    if (!loaded) init();
}

const ZedudarAchievement* ZedudarAchievements::updateAchievements(const std::string& gameEvent) {
    const auto rule = RuleFor(gameEvent);
    if (!rule) return nullptr;
    EnsureLoaded();
    const ZedudarAchievement* next = nullptr;
    for (const ZedudarAchievement& achievement : dbAchievements) {
        if (achievement.type != rule->type || achievement.isDone()) continue;
        if (!rule->meets(rule->counter, achievement.value)) continue;
        // With a counter of 1200 and open thresholds 500 and 1000, this call takes 500 and the
        // next call takes 1000.
        if (!next || achievement.value < next->value) next = &achievement;
    }
    if (!next || next->points <= 0) return nullptr;
    // Stored before the event, so a listener that checks again already finds it done.
    next->setDone(true);
    OnAchievementUnlocked.Invoke(*next);
    return next;
}

void ZedudarAchievements::resetAchievements() {
    for (const ZedudarAchievement& achievement : dbAchievements)
        achievement.setDone(false);
}

void ZedudarAchievements::Clear() {
    dbAchievements.clear();
    loaded = false;
}
