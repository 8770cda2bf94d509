#pragma once
#include <string>
#include <vector>

namespace ContentDetail {

/// What the content check needs to know of each bus model listed in
/// content/buses/buses.json, from the model and its catalogue entry.
struct BusModels {
    struct Bus {
        std::string name;
        /// Passengers boarding per stop (the catalogue's): lines ask for it.
        int passengersNumber = 0;
        bool ownedFromStart = false;
        bool canBeLowered = false;
        bool hasPlatform = false;
        int seats = 0;
        int wheelchairPlaces = 0;
    };

    std::vector<Bus> buses;
    /// Problems met while loading, "<file>: <problem>".
    std::vector<std::string> problems;

    /// Loads the models through `Resources` (the content folder in use).
    static BusModels Load();
};

}  // namespace ContentDetail
