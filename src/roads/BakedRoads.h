#pragma once
#include <string>

#include "roads/BakedJson.h"
#include "roads/OrvRoadManager.h"

class BakedJsonWriter;

/// The "roads" section of a baked city file:
///
///     "roads": {
///       "nodes":     [ { "name", "position", "exits": [ { "position", "direction",
///                        "type", "offset", "lightIndex", "ai", "crossing", "toward" } ] } ],
///       "points":    [ { "position", "direction", "type", "ai", "crossing", "lights",
///                        "lightColor", ["otherLine"], "routes": [ { "to", "ai", "type",
///                        "curve" } ] } ],
///       "curves":    [ { "start", "end", "ctrl1", "ctrl2", "samples": [[x, y, z], …] } ],
///       "crossings": [ { "node", "min": [x, z], "max": [x, z] } ] }
///
/// Lists keep the network's order; a route names its curve by index and its
/// target by position, as the game identifies points.
class BakedRoads {
public:
    /// Writes the section's object (the caller has written its key).
    static void Write(const OrvRoadManager::BakedNetwork& network, BakedJsonWriter& writer);
    /// Reads and checks a section. On failure `error` names the element
    /// (prefixed with `where`) and `network` is left unchanged.
    static bool Read(const BakedJson& section, const std::string& where,
                     OrvRoadManager::BakedNetwork& network, std::string& error);
};
