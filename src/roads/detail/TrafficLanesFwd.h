#pragma once

class VehicleAIControl;
class VehicleAIControlHigh;

/// The names of the lanes' occupancy (TrafficLanes.h), for headers that
/// only pass it on.
namespace TrafficDetail {
template <class Car>
class TrafficLanesOf;
using TrafficLanes = TrafficLanesOf<VehicleAIControlHigh>;
using RouteMapLanes = TrafficLanesOf<VehicleAIControl>;
}  // namespace TrafficDetail
