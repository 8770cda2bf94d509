/*
 * Loads city lists and keeps each under its normalised path for the whole process. `Load` looks in
 * that cache, then has `Read` check the JSON and load every city, and stores the list only on
 * success, so a failed path is tried again at the next call.
 */
#include "persistence/CitiesList.h"

#include <algorithm>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "persistence/GameCity.h"
#include "persistence/detail/AssetPaths.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "platform/serialization/JsonFields.h"

namespace {

// Holding the lists by pointer keeps their addresses fixed as the map grows.
std::map<std::string, std::unique_ptr<CitiesList>, std::less<>>& LoadedLists() {
    static std::map<std::string, std::unique_ptr<CitiesList>, std::less<>> lists;
    return lists;
}

}  // namespace

bool CitiesList::Read(const nlohmann::json& asset, const std::string& where, CitiesList& out,
                      std::string& error) {
    JsonFields f(asset, where, JsonFieldStyle::Listed);
    std::vector<std::string> paths;
    f.StringList("cities", paths, JsonNeed::Required);
    f.Finish();
    CitiesList list;
    for (const std::string& path : paths) {
        GameCity* city = GameCity::Load(path);
        if (!city) {
            // Records the problem and goes on, so one message can report several bad paths.
            f.Fail("cities", "names \"" + path + "\", which cannot be loaded");
        } else if (std::find(list.cities.begin(), list.cities.end(), city) != list.cities.end() ||
                   list.IndexOf(city->cityName) >= 0) {
            f.Fail("cities", "lists \"" + city->cityName + "\" twice");
        } else {
            list.cities.push_back(city);
        }
    }
    // Asked only while nothing has failed, so a list emptied by bad paths gets no second
    // complaint.
    if (f.Ok() && list.cities.empty()) f.Fail("cities", "must name at least one city");
    if (!f.Ok()) {
        error = f.Message();
        return false;
    }
    out = std::move(list);
    return true;
}

CitiesList* CitiesList::Load(std::string_view path) {
    const std::string key = AssetPaths::Key(path);
    auto& lists = LoadedLists();
    if (auto it = lists.find(key); it != lists.end()) return it->second.get();
    const nlohmann::json* asset = Resources::LoadJson(key);
    if (!asset) return nullptr;
    auto list = std::make_unique<CitiesList>();
    std::string error;
    if (!Read(*asset, key + ".json", *list, error)) {
        Debug::LogError(error);
        return nullptr;
    }
    CitiesList* loaded = list.get();
    lists.emplace(key, std::move(list));
    return loaded;
}

void CitiesList::ClearLoaded() {
    // Destroys the lists, so pointers earlier returned by `Load` must no longer be used.
    LoadedLists().clear();
}

int CitiesList::IndexOf(std::string_view cityName) const {
    for (std::size_t i = 0; i < cities.size(); ++i) {
        if (cities[i]->cityName == cityName) return static_cast<int>(i);
    }
    return -1;
}
