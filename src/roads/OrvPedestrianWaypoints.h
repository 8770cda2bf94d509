#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class OrvPedestrian;
class OrvPedestrianWaypoint;

/// A group of pedestrians walking one closed loop of waypoints.
///
/// How it works: when enabled, the group collects the pedestrians below it
/// and hands itself to each (`OrvPedestrian::Init`). A pedestrian starts at
/// the waypoint nearest to it and then walks the loop in array order.
class OrvPedestrianWaypoints : public Component {
public:
    /// The loop, in walking order (authored).
    std::vector<ObjectPtr<OrvPedestrianWaypoint>> waypoints;
    /// The pedestrians below the group, collected when enabled.
    std::vector<ObjectPtr<OrvPedestrian>> pedestrians;

    void OnEnable() override;

    /// The waypoint nearest to `pedestrian` (first of equals), or null.
    OrvPedestrianWaypoint* GetFirstPoint(const OrvPedestrian& pedestrian) const;
    /// The waypoint after `lastPoint`, wrapping to the first; the second
    /// (the first when there is only one) when `lastPoint` is not in the
    /// loop; null for an empty loop.
    OrvPedestrianWaypoint* GetNextPoint(const OrvPedestrianWaypoint* lastPoint) const;
};
