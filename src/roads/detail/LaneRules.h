#pragma once
#include <limits>

#include "roads/detail/TrafficLanesFwd.h"

namespace TrafficDetail {

/// The car an AI car follows, found from the lanes' occupancy rather than
/// by looking: the nearest car ahead of it
/// - on its own route, or on a route from the same point whose curve has
///   not yet parted from it;
/// - on a street route ending where its own does, nearer that end (the two
///   lanes merge, so it goes first);
/// - on its next route, or on another route from the same point whose
///   curve has not yet parted from that one;
/// - near the start of the routes after its next one.
/// The city's cars (VehicleAIControlHigh) and a route map's
/// (VehicleAIControl) find theirs alike, each in their own lanes.
template <class Car>
struct LeaderOf {
    /// Bumper to bumper, metres; infinite when there is none.
    float gapMetres = std::numeric_limits<float>::infinity();
    float speedMps = 0.0f;
    const Car* car = nullptr;
};
using Leader = LeaderOf<VehicleAIControlHigh>;

/// The nearest leader within `lookMetres` of `car` (measured from its centre).
template <class Car>
LeaderOf<Car> FindLeader(const Car& car, const TrafficLanesOf<Car>& lanes, float lookMetres);

/// Room behind `car` in its lane, bumper to bumper, metres: to the nearest
/// car behind it on its route or on the routes leading into it, within
/// `lookMetres` (then `lookMetres`).
template <class Car>
float RoomBehind(const Car& car, const TrafficLanesOf<Car>& lanes, float lookMetres);

/// Whether `car`, standing at the start of the lane change `change` (the
/// start of its street), may take it: no car beside it or close behind in the lane it goes
/// to, nobody on the change the other way.
bool LaneChangeClear(const VehicleAIControlHigh& car, int change, const TrafficLanes& lanes);

}  // namespace TrafficDetail
