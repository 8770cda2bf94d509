#pragma once
#include <span>
#include <vector>

#include "platform/runtime/ObjectPtr.h"
#include "roads/detail/LaneGeometry.h"

class OrvRoadManager;
class VehicleAIControl;
class VehicleAIControlHigh;

namespace TrafficDetail {

/// Which AI cars are on which route right now, beside the lanes' geometry:
/// what a car looks at to find the car ahead of it in its lane, in the lane
/// it turns into and in a lane it merges with, and to see whether the lane
/// beyond a crossroad has room for it. Each driver enters the route it
/// drives on and leaves it when it moves on or stops driving.
///
/// One kind of driver shares one set of lanes: the city's (VehicleAIControlHigh,
/// owned by the scheduler) and a route map's (VehicleAIControl, owned by the
/// road manager). `Car` names the route it is entered on (`laneRoute`), its
/// next one (`nextRoute`), half its length (`halfLength`), its place along its
/// route (`LaneMetres()`) and its speed (`SpeedMps()`).
template <class Car>
class TrafficLanesOf {
public:
    /// Makes the lanes of `roads` ready. When the network is not the one
    /// the lanes were made for, everything is made again and every car's
    /// entry is forgotten (`Generation` changes, so cars enter again).
    void Prepare(const OrvRoadManager& roads);
    const LaneGeometry& Geometry() const { return geometry_; }
    /// Changes whenever the entries are forgotten.
    int Generation() const { return generation_; }

    void Enter(int route, Car& car);
    void Leave(int route, Car& car);
    /// The cars on `route`, in the order they entered.
    std::span<const ObjectPtr<Car>> CarsOn(int route) const;

private:
    const OrvRoadManager* roads_ = nullptr;
    int generation_ = 0;
    LaneGeometry geometry_;
    std::vector<std::vector<ObjectPtr<Car>>> cars_;
};

/// The city's lanes.
using TrafficLanes = TrafficLanesOf<VehicleAIControlHigh>;
/// A route map's lanes.
using RouteMapLanes = TrafficLanesOf<VehicleAIControl>;

extern template class TrafficLanesOf<VehicleAIControlHigh>;
extern template class TrafficLanesOf<VehicleAIControl>;

}  // namespace TrafficDetail
