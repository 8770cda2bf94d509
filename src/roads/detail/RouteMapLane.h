#pragma once
#include "roads/detail/LaneRules.h"

class OrvRoadManager;
class VehicleAIControl;

/// How a route-map car (VehicleAIControl) keeps its distance whatever its
/// tier: it is entered in the route map's lanes (`OrvRoadManager::
/// RouteMapCarLanes`) on the route it is on, found from its points and
/// where it stands, and follows the car ahead there by the city traffic's
/// safe-speed rule (TrafficDetail::FollowingLaw).
///
/// Which route it is on: the route from `lastPoint` to `point` once its
/// centre has reached that route's start; before that (a coarse step that
/// left it short of a new route) still the route it came along. Driving
/// straight at a point (after a lane change, or joining the road) it is on
/// the street route of that lane which ends there, and during a lane change
/// also on the route of the lane it leaves, so that cars in both keep
/// behind it.
///
/// Who is ahead: the car ahead in the lanes (TrafficDetail::FindLeader);
/// and before a crossing (a node of three or more roads), while another car
/// takes up its box on a way that crosses or joins the car's own, the edge
/// of the box, as if a car stood there. A car whose nose is in the box goes
/// on, so two cars are never on ways that touch each other at once; where
/// two ways join, the one let in first is followed on the lane out.
namespace RouteMapLane {

using Leader = TrafficDetail::LeaderOf<VehicleAIControl>;

/// Enters `car` on the route it is on now and measures its place there.
void Update(VehicleAIControl& car, OrvRoadManager& roads);
/// Takes `car` out of the lanes (it stops driving).
void Leave(VehicleAIControl& car);

/// The nearest car ahead within `lookMetres`, or the box's edge (a finite
/// gap without a car); an infinite gap when nothing is.
Leader Ahead(const VehicleAIControl& car, OrvRoadManager& roads, float lookMetres);

/// The most of `metres` that `car` may move in `seconds` without closing
/// on the car ahead faster than it could stop, or nearer than the standing
/// gap.
float AllowedStep(const VehicleAIControl& car, OrvRoadManager& roads, float metres, float seconds);

/// The highest speed `car` may drive now behind the car ahead, m/s
/// (infinite with nobody ahead).
float SafeSpeed(const VehicleAIControl& car, OrvRoadManager& roads);

}  // namespace RouteMapLane
