/*
 * Walks a content folder in a fixed order and gathers what is wrong into one list. `Run` first
 * turns away a folder that is missing or has no project file, then points `Resources` at it for
 * the rest of the run. The catalogue is checked before the city files because its list of playable
 * cities is handed to each city's check. The helper checks get this object by reference and report
 * through `Add`, while `checked_` remembers which files were read. The sweep over other JSON files
 * comes last, since it skips what `checked_` already holds.
 */
#include "scenes/ContentCheck.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "persistence/CitiesList.h"
#include "persistence/GameCity.h"
#include "persistence/Inapp.h"
#include "persistence/SingleTruck.h"
#include "platform/runtime/Resources.h"
#include "platform/serialization/JsonText.h"
#include "platform/storage/AtomicFile.h"
#include "scenes/CatalogueContentCheck.h"
#include "scenes/CityContentCheck.h"
#include "scenes/ProgressionContentCheck.h"
#include "services/radio/SingleRadioStation.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCitiesFolder = "cities";
constexpr const char* kBakedSuffix = ".baked.json";
/// Every content folder has the project settings at its top.
constexpr const char* kProjectFile = "project.json";

/// Forgets every asset loaded so far, so the check reads its own folder.
void ForgetAssets() {
    CitiesList::ClearLoaded();
    GameCity::ClearLoaded();
    SingleTruck::ClearLoaded();
    Inapp::ClearLoaded();
    Resources::ClearCache();
}

/// Points `Resources` at a folder for the check's lifetime.
class ContentDirScope {
public:
    // The old folder is saved before the switch, and assets are forgotten after it, so nothing
    // cached from the old folder answers for the new one.
    explicit ContentDirScope(const std::string& dir) : previous_(Resources::ContentDir()) {
        Resources::SetContentDir(dir);
        ForgetAssets();
    }
    // Drops the checked folder's assets before the old folder returns; otherwise later loads could
    // be answered from the cache with the checked files.
    ~ContentDirScope() {
        ForgetAssets();
        Resources::SetContentDir(previous_);
    }
    ContentDirScope(const ContentDirScope&) = delete;
    ContentDirScope& operator=(const ContentDirScope&) = delete;

private:
    std::string previous_;
};

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than `end`.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

ContentCheck::ContentCheck(std::string contentDir) : contentDir_(std::move(contentDir)) {}

std::string ContentCheck::PathOf(const std::string& file) const {
    return (fs::path(contentDir_) / file).string();
}

// Strips a prefix only at the very start, as `rfind` with position 0 looks nowhere else. For file
// "cities/a.json", the message "cities/a.json: no lanes" is stored as "no lanes".
void ContentCheck::Add(const std::string& file, const std::string& message) {
    std::string text = message;
    for (const std::string& prefix : {file + ": ", PathOf(file) + ": "}) {
        if (text.rfind(prefix, 0) == 0) text.erase(0, prefix.size());
    }
    // Runs after the plain prefixes, so a message wrapped in both forms loses both.
    for (const std::string& prefix : {"content file " + file + ": "}) {
        if (text.rfind(prefix, 0) == 0) text.erase(0, prefix.size());
    }
    problems_.push_back({file, text});
}

std::vector<std::string> ContentCheck::Files(const std::string& folder,
                                             const std::string& extension) const {
    std::vector<std::string> files;
    // With an error code the iterator does not throw: a folder that cannot be opened gives an
    // empty list.
    std::error_code error;
    for (auto it = fs::directory_iterator(fs::path(contentDir_) / folder, error);
         !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::directory_entry& entry = *it;
        // Kept apart from `error`, so one entry that cannot be queried is skipped without ending
        // the loop.
        std::error_code entryError;
        if (!entry.is_regular_file(entryError) || entry.path().extension() != extension) continue;
        files.push_back(folder + "/" + entry.path().filename().string());
    }
    // Directory order is unspecified; sorting makes the problems come out in the same order on
    // each run.
    std::sort(files.begin(), files.end());
    return files;
}

void ContentCheck::Run() {
    problems_.clear();
    checked_.clear();
    std::error_code error;
    if (!fs::is_directory(contentDir_, error)) {
        problems_.push_back({contentDir_, "is not a folder"});
        return;
    }
    // A folder that is not the game's content (the root of the file system,
    // a home folder) is not searched through.
    if (!fs::is_regular_file(PathOf(kProjectFile), error)) {
        problems_.push_back(
            {contentDir_, std::string("is not a content folder: it has no ") + kProjectFile});
        return;
    }
    ContentDirScope scope(contentDir_);
    CatalogueContentCheck catalogue(*this);
    catalogue.Run();
    ProgressionContentCheck(*this).Run();
    for (const std::string& file : Files(kCitiesFolder)) {
        // "a.baked.json" also has the extension ".json", so `Files` returns baked files too; they
        // get their own pass below.
        if (EndsWith(file, kBakedSuffix)) continue;
        // Stays null for a city file the catalogue does not name; that city is still checked.
        const CatalogueContentCheck::PlayableCity* playable = nullptr;
        for (const auto& city : catalogue.Cities()) {
            if (city.cityFile == file) playable = &city;
        }
        CityContentCheck(*this, file).Run(playable);
    }
    for (const std::string& file : Files(kCitiesFolder)) {
        if (!EndsWith(file, kBakedSuffix)) continue;
        // "cities/a.baked.json" becomes "cities/a", so the file looked for is "cities/a.json".
        const std::string city = file.substr(0, file.size() - std::string(kBakedSuffix).size());
        std::error_code missing;
        if (!fs::exists(PathOf(city + ".json"), missing))
            Add(file, "is baked from no city file here");
    }
    CheckRadio();
    CheckOtherJson();
}

void ContentCheck::CheckRadio() {
    const std::string file = std::string(SingleRadioStation::kStationsAsset) + ".json";
    // Noted before loading, so a broken stations file is reported here once and not again by
    // `CheckOtherJson`.
    Checked(file);
    const nlohmann::json* stations = Resources::LoadJson(SingleRadioStation::kStationsAsset);
    std::string error;
    if (!stations)
        Add(file, "is missing or is not JSON: the bus radio would have no stations");
    else if (!SingleRadioStation::FromJson(*stations, error))
        Add(file, error);
}

void ContentCheck::CheckOtherJson() {
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(
             contentDir_, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || it->path().extension() != ".json") continue;
        // Forward slashes on every platform, to match the "folder/name" form that `Files` gives
        // and `checked_` is compared with.
        const std::string file = it->path().lexically_relative(contentDir_).generic_string();
        if (checked_.count(file)) continue;
        checked_.insert(file);
        const AtomicFile::Text text = AtomicFile::ReadText(it->path().string());
        nlohmann::json parsed;
        std::string problem;
        if (!text.result)
            Add(file, "cannot be read: " + text.result.reason);
        else if (!JsonText::Parse(text.text, parsed, problem))
            Add(file, problem);
    }
    // Set only when the walk itself fails; trouble with a single entry lands in `entryError`.
    // Problems found up to then are kept.
    if (error) problems_.push_back({contentDir_, "cannot be looked through: " + error.message()});
}
