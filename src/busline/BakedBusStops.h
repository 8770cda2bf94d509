#pragma once
#include <string>
#include <vector>

#include "roads/BakedJson.h"

class BakedJsonWriter;

/// The "busStops" section of a baked city file: for every stop of the city,
/// the navigation point nearest to it and the road legs from it to every
/// other stop it can reach.
///
///     "busStops": [
///       { "name": "Market", "point": 12,
///         "legs": [ { "to": "Church", "distance": 312.5,
///                     "points": [12, 40, 41, 57], "routes": [88, 90, 131] } ] } ]
///
/// A leg names its path by navigation point and route indices of the
/// "roads" section of the same file, in driving order (a route per step
/// between two points), and its length in metres along the route curves.
/// Stops keep the city file's order, legs the order of their destinations.
class BakedBusStops {
public:
    struct Leg {
        /// Index of the destination in `stops`.
        int to = -1;
        float distance = 0.0f;
        std::vector<int> points;
        std::vector<int> routes;
    };

    struct Stop {
        std::string name;
        /// The navigation point nearest to the stop.
        int point = -1;
        std::vector<Leg> legs;
    };

    std::vector<Stop> stops;

    /// The leg from stop `from` to stop `to` (indices into `stops`), or null.
    const Leg* Find(int from, int to) const;

    /// Writes the section's value (the caller has written its key).
    static void Write(const BakedBusStops& section, BakedJsonWriter& writer);
    /// Reads and checks a section against the "roads" section's
    /// `pointCount` and `routeCount`. On failure `error` names the element
    /// (after `where`) and `out` is left unchanged.
    static bool Read(const BakedJson& section, const std::string& where, int pointCount,
                     int routeCount, BakedBusStops& out, std::string& error);
};
