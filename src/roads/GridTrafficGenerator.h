#pragma once
#include <string>
#include <vector>

#include "roads/CityFile.h"
#include "roads/GridCityGenerator.h"
#include "roads/TrafficCityData.h"

/// Grid cities with traffic, for the traffic scenario and benchmarks: the
/// grid of GridCityGenerator with lanes wide enough for the car models,
/// junctions and turning curves sized so that cars turning at the same time
/// keep apart, a dead-end stub at each corner, and a traffic section — one
/// spawn zone over the whole grid with spawn points along every lane, and a
/// pool of cars of the given templates.
class GridTrafficGenerator {
public:
    struct Options {
        GridCityGenerator::Options grid;
        /// Scale of the lane offsets: 4 puts the lanes of a two-way street
        /// 3.2 m apart (the nodes' lane offset unit is 0.4 m).
        float lineSpacing = 4.5f;
        /// Divisor of the turning curves' control distance: 1.8 keeps right
        /// turns out of the oncoming lane (1 bulges them 2 m into it) and
        /// opposite left turns 2.5 m apart, and at a corner the two turns
        /// 2.4 m apart.
        float turnBezierStrength = 1.55f;
        /// Distance of the lane exits from a junction's centre, metres.
        float crossRange = 16.0f;
        /// A dead-end street of this length leads on from each corner along
        /// its row (0: none), so the corners are junctions rather than
        /// bends, and cars that take them end their road and go back into
        /// the pool. (A bend is taken 12 curve samples at a time, which cuts
        /// its corner across the inner lane.)
        float cornerStubLength = 60.0f;
        /// Signal the junctions of three streets too (with the grid's
        /// `lights`), so no junction leaves a turn to merge into moving traffic.
        bool signalJunctionsOfThree = true;
        /// Seconds of green for each way at the signalled junctions.
        float lightsChangeTime = 10.0f;
        /// Let cars turn left at junctions (across the oncoming lanes);
        /// without it a junction only leads straight on and to the right.
        bool leftTurns = true;
        /// Metres between spawn points along a lane (at least 5).
        float spawnSpacing = 25.0f;
        /// Spawn points keep this far from the junctions, metres.
        float junctionClearance = 20.0f;
        /// Cars per template in the pool.
        int carsPerTemplate = 10;
        std::vector<std::string> templates{"vehicles/traffic/compact", "vehicles/traffic/sedan",
                                           "vehicles/traffic/van", "vehicles/traffic/taxi"};
        int maxCarCount = 40;
        float despawnDistance = 250.0f;
        float minSpawnDistance = 15.0f;
    };

    /// The city file of the grid with its traffic sections.
    static CityFile::City Generate(const Options& options);
    /// The traffic sections alone, for a grid made with `options`.
    static TrafficCityData Traffic(const CityFile::City& city, const Options& options);
};
