/*
 * Gives each pedestrian below the group its starting waypoint and then the one that follows. The
 * group keeps no walking progress: the caller passes in the waypoint it has just reached, so many
 * pedestrians can share one loop.
 */
#include "roads/OrvPedestrianWaypoints.h"

#include <limits>

#include "platform/runtime/GameObject.h"
#include "roads/OrvPedestrian.h"
#include "roads/OrvPedestrianWaypoint.h"

void OrvPedestrianWaypoints::OnEnable() {
    pedestrians.clear();
    for (OrvPedestrian* pedestrian : GetComponentsInChildren<OrvPedestrian>()) {
        pedestrians.emplace_back(pedestrian);
        pedestrian->Init(*this);
    }
}

OrvPedestrianWaypoint* OrvPedestrianWaypoints::GetFirstPoint(
    const OrvPedestrian& pedestrian) const {
    OrvPedestrianWaypoint* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    const glm::vec3 at = pedestrian.transform().Position();
    for (const ObjectPtr<OrvPedestrianWaypoint>& waypoint : waypoints) {
        // Entries whose waypoint is gone are passed over; if none is left, the result is null.
        if (!waypoint) continue;
        const float d = glm::length(waypoint->transform().Position() - at);
        if (d < best) {
            best = d;
            nearest = waypoint.Get();
        }
    }
    return nearest;
}

OrvPedestrianWaypoint* OrvPedestrianWaypoints::GetNextPoint(
    const OrvPedestrianWaypoint* lastPoint) const {
    if (waypoints.empty()) return nullptr;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        // The modulo closes the loop: after index 3 of 4 comes (3 + 1) % 4 = 0. The first match
        // counts, so list each waypoint once.
        if (waypoints[i] == lastPoint) return waypoints[(i + 1) % waypoints.size()].Get();
    }
    return waypoints[waypoints.size() > 1 ? 1 : 0].Get();
}
