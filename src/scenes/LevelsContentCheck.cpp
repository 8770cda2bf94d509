/*
 * Checks the level and mode assets against each other and adds every problem found to the shared
 * report instead of stopping at the first. The levels are read one file at a time, then the modes
 * with the levels they list, and last the levels no mode has claimed. `Modes` is reset before and
 * after, so the check does not work on modes loaded earlier or leave its own behind.
 */
#include "scenes/LevelsContentCheck.h"

#include <filesystem>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/Modes.h"
#include "core/SingleLevel.h"
#include "core/SingleMode.h"
#include "platform/runtime/Resources.h"
#include "scenes/ContentCheck.h"
#include "scenes/LevelCourse.h"

namespace {

/// "Levels/Level_3.json" → "Levels/Level_3".
std::string AssetPath(const std::string& file) {
    // Cuts off the last five characters without looking at them, so the name has to end in
    // ".json".
    return file.substr(0, file.size() - std::string(".json").size());
}

}  // namespace

void LevelsContentCheck::Run() {
    Modes::Reset();
    CheckLevels();
    CheckModes();
    Modes::Reset();
}

void LevelsContentCheck::CheckLevels() {
    for (const std::string& file : report_.Files(SingleLevel::kFolder)) {
        std::string error;
        std::unique_ptr<SingleLevel> level = SingleLevel::Load(AssetPath(file), error);
        if (!level) {
            report_.Add(file, error);
            continue;
        }
        const std::string expected =
            std::string(SingleLevel::kFolder) + "/Level_" + std::to_string(level->number) + ".json";
        // A misnamed file is reported but still checked further. One called Level_3.json that
        // holds number 4 is a problem because `LevelCourse::Load` would look for level 4 in
        // Level_4.json.
        if (file != expected)
            report_.Add(file, "holds level " + std::to_string(level->number) +
                                  ", whose course is looked for in " + expected);
        LevelCourse::Course course;
        // Reads the course from this very file, not by number, so a misnamed file has its own
        // course checked.
        if (!LevelCourse::Read(*Resources::LoadJson(AssetPath(file)), file, course, error)) {
            report_.Add(file, error);
            continue;
        }
        if (!Resources::Exists(course.city + ".json"))
            report_.Add(file, "its course lies in the city \"" + course.city +
                                  "\", which is not in the content");
    }
}

void LevelsContentCheck::CheckModes() {
    // A content folder without levels has no level mode; levels without a
    // mode each belong to none (below).
    const std::vector<std::string> files = report_.Files(Modes::kFolder);
    // Maps a level's number to the first mode file that listed it. Numbers are kept rather than
    // pointers, as each `mode` is gone at the end of its turn.
    std::map<int, std::string> owner;
    for (const std::string& file : files) {
        std::string error;
        std::unique_ptr<SingleMode> mode = SingleMode::Load(AssetPath(file), error);
        if (!mode) {
            report_.Add(file, error);
            continue;
        }
        std::string city;
        for (const SingleLevel* level : mode->levels) {
            // `emplace` leaves an existing entry alone, so `known` names the earlier owner. A
            // level listed twice by one mode is caught in the same way.
            const auto [known, fresh] = owner.emplace(level->number, file);
            if (!fresh)
                report_.Add(file, "lists level " + std::to_string(level->number) + ", which is " +
                                      known->second + "'s already");
            LevelCourse::Course course;
            // Skipped without a report, because `CheckLevels` has already gone through the courses
            // of the level files.
            if (!LevelCourse::Load(level->number, course, error)) continue;
            // The first course that loads sets the city the mode's other levels are compared with.
            if (city.empty()) city = course.city;
            if (course.city != city)
                report_.Add(file, "level " + std::to_string(level->number) + " lies in " +
                                      course.city + ", the mode's first in " + city);
        }
        if (mode->levels.empty() || !mode->levels.front()->isUnlocked)
            report_.Add(file, "its first level is not open from the start");
    }
    // Runs after all modes, since only then is `owner` complete.
    for (const SingleLevel* level : SingleLevel::getObjects()) {
        if (!owner.count(level->number)) report_.Add(level->path + ".json", "belongs to no mode");
    }
}
