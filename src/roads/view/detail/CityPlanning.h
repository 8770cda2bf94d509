#pragma once
#include <cstdint>

#include "roads/CityFile.h"
#include "roads/view/detail/CityPlan.h"
#include "roads/view/detail/RoadLayout.h"

class OrvRoadManager;

namespace RoadViewDetail {

/// The one place that decides what stands around a city's streets, so the
/// city's view and its solid scenery agree on every building.
class CityPlanning {
public:
    /// The road layout of `roads`, with every node of its tree.
    static RoadLayout LayoutOf(const OrvRoadManager& roads);
    /// The city's own scenery, or a town planned around its streets from
    /// `townSeed` when it has none (or when it cannot be read: the error is
    /// logged and the city still gets a town). `planned` tells which.
    static CityPlan Plan(const CityFile::City& city, const RoadLayout& layout,
                         std::uint32_t townSeed, bool& planned);
};

}  // namespace RoadViewDetail
