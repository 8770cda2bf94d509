/*
 * Loads the catalogue's files with the game's own loaders and reports what fails, then looks for
 * conflicts that no single file can show, such as a number or name used twice. Each step writes to
 * the shared `report_` and carries on after a bad file, so one run gathers the problems of many
 * files. `CheckCities` also collects the usable cities in `cities_` and `cityNames_`, which
 * `CheckList` then looks up on the map's list.
 */
#include "core/CatalogueContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "core/ContentCheck.h"
#include "core/detail/LoggedErrors.h"
#include "menus/CitiesList.h"
#include "menus/GameCity.h"
#include "persistence/Inapp.h"
#include "persistence/SingleTruck.h"
#include "platform/runtime/Resources.h"
#include "platform/vehicle/VehicleTuning.h"

namespace {

constexpr const char* kCitiesFolder = "catalogue/cities";
constexpr const char* kListFile = "catalogue/citieslist.json";

/// "catalogue/cities/maplewood.json" → "catalogue/cities/maplewood".
std::string AssetPath(const std::string& file) {
    // Drops the five characters of ".json" without checking for them, so the path must end that
    // way.
    return file.substr(0, file.size() - 5);
}

/// Loads one asset with `load` and reports what it logged.
template <class Load>
void LoadLogged(ContentCheck& report, const std::string& file, Load load) {
    // Must exist before `load` runs, so that it can collect the errors logged meanwhile.
    ContentDetail::LoggedErrors errors;
    report.Checked(file);
    const bool loaded = load();
    std::vector<std::string> messages = errors.Take();
    for (const std::string& message : messages)
        report.Add(file, message);
    // The general message is only for a load that fails silently; a load that succeeds still has
    // its logged messages reported.
    if (!loaded && messages.empty()) report.Add(file, "cannot be loaded");
}

}  // namespace

// `CheckCities` has to come before `CheckList`, which would otherwise find no cities to look up.
void CatalogueContentCheck::Run() {
    CheckShopAndBuses();
    CheckVehicles();
    CheckCities();
    CheckList();
}

void CatalogueContentCheck::CheckShopAndBuses() {
    for (const std::string& file : report_.Files("catalogue/shop")) {
        LoadLogged(report_, file, [&] { return Inapp::Load(AssetPath(file)) != nullptr; });
    }
    std::map<int, std::string> numbers;
    for (const std::string& file : report_.Files("catalogue/trucks")) {
        SingleTruck* truck = nullptr;
        // The assigned pointer serves twice: as the load's success flag, null meaning failure, and
        // as the truck for the checks below.
        LoadLogged(report_, file, [&] { return (truck = SingleTruck::Load(AssetPath(file))); });
        if (!truck) continue;
        // `emplace` keeps the first entry, so if three files use number 7, the second and the
        // third are both reported against the first.
        if (!numbers.emplace(truck->num, file).second)
            report_.Add(file, "bus number " + std::to_string(truck->num) + " is also used by " +
                                  numbers[truck->num]);
        // Equal numbers pass: 30 boarding with 30 seats is fine, 31 is reported.
        if (truck->realPassengersNumber < truck->passengersNumber)
            report_.Add(file, "more passengers board per stop (" +
                                  std::to_string(truck->passengersNumber) +
                                  ") than the bus has seats (" +
                                  std::to_string(truck->realPassengersNumber) + ")");
    }
}

void CatalogueContentCheck::CheckVehicles() {
    for (const std::string& file : report_.Files("vehicles")) {
        report_.Checked(file);
        std::string error;
        // This loader hands its error back as a string, so no logged messages need collecting.
        if (!VehicleTuning::Load(AssetPath(file), error)) report_.Add(file, error);
    }
}

void CatalogueContentCheck::CheckCities() {
    std::map<std::string, std::string> names, scenes, keys;
    for (const std::string& file : report_.Files(kCitiesFolder)) {
        GameCity* city = nullptr;
        LoadLogged(report_, file, [&] { return (city = GameCity::Load(AssetPath(file))); });
        if (!city) continue;
        auto unique = [&](std::map<std::string, std::string>& seen, const std::string& value,
                          const char* what) {
            if (!seen.emplace(value, file).second)
                report_.Add(
                    file, std::string(what) + " \"" + value + "\" is also used by " + seen[value]);
        };
        unique(names, city->cityName, "the city name");
        unique(scenes, city->sceneName, "the scene name");
        // An empty key means none is set; without this test the second city lacking one would be
        // reported as a duplicate.
        if (!city->anroid_key.empty()) unique(keys, city->anroid_key, "the shop key");
        const std::string cityFile = city->cityFile + ".json";
        // The field holds the path without its extension. A city whose file is missing is left out
        // of both lists, so `CheckList` does not report it again.
        if (!std::filesystem::is_regular_file(report_.PathOf(cityFile))) {
            report_.Add(file, "field 'cityFile' names " + cityFile + ", which does not exist");
            continue;
        }
        // Both lists grow together, because `CheckList` pairs a city with its name by index.
        cities_.push_back({cityFile, file, city->linesNumber, city->busStops, city->PhotoPath()});
        cityNames_.push_back(city->cityName);
    }
}

void CatalogueContentCheck::CheckList() {
    if (!std::filesystem::is_regular_file(report_.PathOf(kListFile))) {
        report_.Add(kListFile, "the map's list of cities is missing");
        return;
    }
    CitiesList* list = nullptr;
    LoadLogged(report_, kListFile,
               [&] { return (list = CitiesList::Load(AssetPath(kListFile))) != nullptr; });
    if (!list) return;
    for (std::size_t i = 0; i < cities_.size(); ++i) {
        // A negative index means the name is not on the list. The problem is put down to the
        // city's own asset, not to the list file.
        if (list->IndexOf(cityNames_[i]) < 0)
            report_.Add(cities_[i].asset,
                        "the city is not on the map (" + std::string(kListFile) + ")");
    }
}
