/*
 * Builds the content check's list of buses. `Load` walks the index and, for each path, loads the
 * model, then the catalogue entry that model names, and joins the two into one `Bus`. A path that
 * fails at either stage adds a line to `problems` and is skipped, so the others are still checked
 * and `buses` can be shorter than the index.
 */
#include "scenes/detail/BusModels.h"

#include <nlohmann/json.hpp>

#include "persistence/Inapp.h"
#include "persistence/SingleTruck.h"
#include "platform/runtime/Resources.h"
#include "scenes/BusPrefab.h"
#include "scenes/detail/LoggedErrors.h"
#include "vehicle/BusModel.h"

namespace ContentDetail {

BusModels BusModels::Load() {
    BusModels out;
    // Must exist before the first load below: it keeps the loaders' messages off the console until
    // this function returns.
    LoggedErrors errors;
    const nlohmann::json* index = Resources::LoadJson(BusPrefab::kIndexPath);
    const std::string indexFile = std::string(BusPrefab::kIndexPath) + ".json";
    if (!index || !index->is_object() || !index->contains("buses") ||
        !(*index)["buses"].is_array()) {
        // A missing index gives an empty result with no problem; one that exists but cannot be
        // used is reported.
        if (Resources::Exists(indexFile))
            out.problems.push_back(indexFile + ": must be { \"buses\": [ model paths ] }");
        return out;
    }
    // The garage, the free drive and the autopilot all need a bus.
    if ((*index)["buses"].empty()) out.problems.push_back(indexFile + ": \"buses\" lists no bus");
    for (const nlohmann::json& path : (*index)["buses"]) {
        if (!path.is_string()) {
            out.problems.push_back(indexFile + ": \"buses\" must list model paths");
            continue;
        }
        const std::string modelPath = path.get<std::string>();
        std::string error;
        const std::optional<BusModel> model = BusModel::Load(modelPath, error);
        if (!model) {
            out.problems.push_back(modelPath + ".json: " + error);
            continue;
        }
        SingleTruck* truck = SingleTruck::Load(model->catalogue);
        if (!truck) {
            out.problems.push_back(modelPath + ".json: its catalogue entry " + model->catalogue +
                                   " cannot be loaded");
            continue;
        }
        Bus bus;
        bus.name = truck->vehicletName;
        bus.passengersNumber = truck->passengersNumber;
        // Either flag is enough; a truck may have no `inapp` entry.
        bus.ownedFromStart = truck->unlocked || (truck->inapp && truck->inapp->isUnlocked);
        bus.canBeLowered = model->canBeLowered;
        bus.hasPlatform = model->platform.has_value();
        for (const BusModel::Seat& seat : model->seats)
            (seat.wheelchair ? bus.wheelchairPlaces : bus.seats) += 1;
        out.buses.push_back(bus);
    }
    return out;
}

}  // namespace ContentDetail
