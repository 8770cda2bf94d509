/*
 * Loads the mode assets on first use and answers lookups from that cache. Three function-local
 * statics hold the cache: the owners, the plain pointers handed out, and the flag that says a load
 * was tried. Find goes through getObjects, so it can trigger the load; Reset empties it all, and
 * pointers obtained earlier must not be used afterwards.
 */
#include "core/Modes.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/SingleLevel.h"
#include "core/SingleMode.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"

namespace {

std::vector<std::unique_ptr<SingleMode>>& Owned() {
    static std::vector<std::unique_ptr<SingleMode>> modes;
    return modes;
}

std::vector<SingleMode*>& Loaded() {
    static std::vector<SingleMode*> modes;
    return modes;
}

bool& IsLoaded() {
    static bool loaded = false;
    return loaded;
}

}  // namespace

const std::vector<std::string>& Modes::ModeTypeNames() {
    static const std::vector<std::string> names = {"NORMAL", "WEATHER", "EXAM"};
    return names;
}

bool Modes::ParseModeType(const std::string& name, ModeTypes& out) {
    const auto& names = ModeTypeNames();
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) return false;
    // The index in the name list becomes the enum value, so both must keep the same order:
    // "WEATHER" is at index 1, which is ModeTypes::WEATHER.
    out = static_cast<ModeTypes>(found - names.begin());
    return true;
}

const std::vector<SingleMode*>& Modes::getObjects() {
    if (IsLoaded()) return Loaded();
    // Set before the scan, so a missing or unreadable folder gives an empty list that is not tried
    // again until Reset.
    IsLoaded() = true;
    std::vector<std::string> paths;
    std::error_code error;
    // Content without modes has no level mode.
    if (!std::filesystem::exists(Resources::PathOf(kFolder), error)) return Loaded();
    std::filesystem::directory_iterator entries(Resources::PathOf(kFolder), error);
    if (error) {
        Debug::LogError(std::string("the mode folder ") + kFolder +
                        " cannot be read: " + error.message());
        return Loaded();
    }
    for (const auto& entry : entries) {
        if (entry.path().extension() == ".json")
            paths.push_back(std::string(kFolder) + "/" + entry.path().stem().string());
    }
    // Directory iteration has no specified order; sorting makes the mode order the same on every
    // run.
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
        std::string why;
        std::unique_ptr<SingleMode> mode = SingleMode::Load(path, why);
        if (!mode) {
            Debug::LogError(why);
            continue;
        }
        // The plain pointer stays valid after the move below, which passes on ownership without
        // relocating the mode.
        Loaded().push_back(mode.get());
        Owned().push_back(std::move(mode));
    }
    return Loaded();
}

SingleMode* Modes::Find(const std::string& name) {
    for (SingleMode* mode : getObjects()) {
        if (mode->name == name) return mode;
    }
    return nullptr;
}

bool Modes::IsExam() {
    return currentMode && currentMode->difficulty == ModeTypes::EXAM;
}

void Modes::Reset() {
    // The selection is dropped first, as it may point to modes that are destroyed below.
    currentMode = nullptr;
    currentLevel = nullptr;
    Loaded().clear();
    Owned().clear();
    IsLoaded() = false;
    SingleLevel::Reset();
}
