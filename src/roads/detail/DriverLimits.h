#pragma once
#include "roads/detail/CrossingAdmission.h"
#include "roads/detail/TrafficLanesFwd.h"

class OrvRoadManager;
class VehicleAIControlHigh;

namespace TrafficDetail {

/// The steps of an AI car's decision that set how fast it may go, each
/// taking the lowest of the limit so far and its own (m/s); the driver runs
/// them in order (VehicleAIControlHigh::AdjustSteeringValues):
/// - `InCrossing`: half speed in sharp turns through a crossroad, and slowed
///   down to it before the turn;
/// - `ForLeader`: the time gap behind the car ahead in the lanes;
/// - `ForCrossroad`: the stop short of a crossroad's box until the car is
///   let in (CrossingAdmission), farther back while a long bus is about; a
///   car long kept from its way by a full lane beyond takes another free way;
/// - `ForBus`: the bus on the car's way ahead (its footprint, and the rays
///   near it);
/// and then `BackOffFromBus`, which has a standing car back away from a
/// turning bus's sweep. `CheckBoxLeft` logs a car out of its crossroad once
/// its back has left the box.
class DriverLimits {
public:
    static void CheckBoxLeft(VehicleAIControlHigh& car, OrvRoadManager& roads);
    static float InCrossing(VehicleAIControlHigh& car, const OrvRoadManager& roads, float limit);
    static float ForLeader(VehicleAIControlHigh& car, float limit);
    static float ForCrossroad(VehicleAIControlHigh& car, OrvRoadManager& roads, float limit);
    static float ForBus(VehicleAIControlHigh& car, float limit);
    static void BackOffFromBus(VehicleAIControlHigh& car, const OrvRoadManager& roads);

private:
    static float AtCrossroad(VehicleAIControlHigh& car, OrvRoadManager& roads, float limit);
    static CrossingAdmission::Decision TakeOtherWay(VehicleAIControlHigh& car,
                                                    const OrvRoadManager& roads,
                                                    const TrafficLanes& lanes,
                                                    const CrossingAdmission::Approach& approach,
                                                    const CrossingAdmission::Decision& held);
};

}  // namespace TrafficDetail
