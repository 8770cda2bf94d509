#pragma once
#include <span>
#include <vector>

#include "platform/runtime/ObjectPtr.h"
#include "roads/detail/LaneGeometry.h"

class OrvRoadManager;
class VehicleAIControlHigh;

namespace TrafficDetail {

/// Which AI cars are on which route right now, beside the lanes' geometry:
/// what a car looks at to find the car ahead of it in its lane, in the lane
/// it turns into and in a lane it merges with, and to see whether the lane
/// beyond a crossroad has room for it. The scheduler owns one for the
/// city's road network; each driver enters the route it drives on and
/// leaves it when it moves on or stops driving.
class TrafficLanes {
public:
    /// Makes the lanes of `roads` ready. When the network is not the one
    /// the lanes were made for, everything is made again and every car's
    /// entry is forgotten (`Generation` changes, so cars enter again).
    void Prepare(const OrvRoadManager& roads);
    const LaneGeometry& Geometry() const { return geometry_; }
    /// Changes whenever the entries are forgotten.
    int Generation() const { return generation_; }

    void Enter(int route, VehicleAIControlHigh& car);
    void Leave(int route, VehicleAIControlHigh& car);
    /// The cars on `route`, in the order they entered.
    std::span<const ObjectPtr<VehicleAIControlHigh>> CarsOn(int route) const;

private:
    const OrvRoadManager* roads_ = nullptr;
    int generation_ = 0;
    LaneGeometry geometry_;
    std::vector<std::vector<ObjectPtr<VehicleAIControlHigh>>> cars_;
};

}  // namespace TrafficDetail
