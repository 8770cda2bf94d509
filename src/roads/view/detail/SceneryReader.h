#pragma once
#include <string>

#include "roads/view/detail/CityPlan.h"

namespace RoadViewDetail {

/// Reads the "scenery" list of a city file (its JSON text, as the city file
/// keeps it) into a plan. Items by "kind": "ground" (min, max, surface
/// "grass", "paving", "gravel", "sand" or "water"; each drawn over the ones
/// before it), "block" (min, max, seed, minHeight, maxHeight,
/// depth, minFront, maxFront), "building" (position [x, z], yaw, size
/// [width, height, depth], seed, shopFront, wallColor), "park" (min, max,
/// trees [[x, z, height]…]), "trees" (trees), "lamps" (lamps [[x, z,
/// yaw]…]) and "garage" (position, yaw, size: drawn as a depot building).
/// An item it cannot read is skipped and named in `warnings`; unknown kinds
/// are skipped quietly (they are for other parts of the game).
class SceneryReader {
public:
    static CityPlan Read(const std::string& sceneryJson, std::string& warnings);
};

}  // namespace RoadViewDetail
