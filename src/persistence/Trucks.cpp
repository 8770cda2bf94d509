/*
 * Lists the JSON files of the catalogue folder, loads each through `SingleTruck::Load` and keeps
 * the resulting pointers. The trucks themselves belong to `SingleTruck`'s map, so this list owns
 * nothing.
 */
#include "persistence/Trucks.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "persistence/SingleTruck.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"

namespace {

/// The entry paths of the catalogue folder ("catalogue/trucks/bus1"), sorted.
std::vector<std::string> EntryPaths() {
    std::vector<std::string> paths;
    std::error_code error;
    std::filesystem::directory_iterator entries(Resources::PathOf(Trucks::kFolder), error);
    if (error) {
        Debug::LogError(std::string("the bus catalogue folder ") + Trucks::kFolder +
                        " cannot be read: " + error.message());
        return paths;
    }
    for (const auto& entry : entries) {
        if (entry.path().extension() != ".json") continue;
        paths.push_back(std::string(Trucks::kFolder) + "/" + entry.path().stem().string());
    }
    // Directory iteration has no defined order. The sort is by text, so "bus10" comes before
    // "bus2".
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

const std::vector<SingleTruck*>& Trucks::getObjects() {
    if (loaded) return dbTracks;
    // Set before loading, so an unreadable folder gives an empty list that stays until `Reset`.
    loaded = true;
    for (const std::string& path : EntryPaths()) {
        if (SingleTruck* truck = SingleTruck::Load(path)) dbTracks.push_back(truck);
    }
    return dbTracks;
}

// Needed together with `SingleTruck::ClearLoaded`, which destroys the objects these pointers refer
// to.
void Trucks::Reset() {
    dbTracks.clear();
    loaded = false;
}
