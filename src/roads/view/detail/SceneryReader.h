#pragma once
#include "roads/view/detail/CityPlan.h"

class CityScenery;

namespace RoadViewDetail {

/// What the city's scenery (CityScenery, the "scenery" list of its file)
/// puts around the streets, as a plan to draw: grounds under the roads in
/// list order, each over the ones before it; blocks on lawns just under the
/// pavements; single buildings; parks with their trees; tree groups; street
/// lamps on the pavements; the garage as a bus depot.
class SceneryReader {
public:
    static CityPlan Plan(const CityScenery& scenery);
};

}  // namespace RoadViewDetail
