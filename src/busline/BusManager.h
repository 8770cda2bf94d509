#pragma once
#include <string>

#include "roads/CityBakePipeline.h"

class BakedBusStops;
class CityLines;
class OrvRoadManager;

/// The bake of the bus lines' legs, run by `citybus bake` after the road
/// network is baked; nothing calls it during play.
///
/// For every pair of stops of the city it finds the navigation point nearest
/// to each (`OrvRoadManager::GetNearestPoints`), searches the shortest road
/// path between them (`OrvRoadManager::Calculate`) and sums the length of
/// the route curves along it. A leg arrives at its stop's point in the
/// point's own lane where a way does: the shortest path may change lanes on
/// the last street, which would take the bus past its bay. The legs go into the baked file's
/// "busStops" section (`BakedBusStops`); the lines take their legs' distances and curves from there
/// at play. Every leg a line drives must be found: the terminal to the first stop, stop to stop,
/// the last stop to the terminal.
class BusManager {
public:
    /// The section's key in the baked file.
    static constexpr const char* kSection = "busStops";

    /// Measures the legs between the stops of `lines` over the baked `roads`.
    /// False, with `error` naming the line and its two stops, when a leg of
    /// a line has no road path.
    static bool Bake(const CityLines& lines, OrvRoadManager& roads, BakedBusStops& out,
                     std::string& error);

    /// The bake step of the legs (reads the city's stops and lines).
    static CityBakePipeline::Step BakeStep();

    /// The game's whole bake: the road step, then the legs.
    static CityBakePipeline GamePipeline();
};
