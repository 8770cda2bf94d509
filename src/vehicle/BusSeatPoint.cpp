/*
 * Finds the route from a bus door to this seat by a depth-first search over linked walkable
 * points. `GetPath` resets the scratch vectors and starts at the door's point, `GetNextPath`
 * recurses through the neighbours, and `Accepts` decides where the search stops.
 */
#include "vehicle/BusSeatPoint.h"

#include <algorithm>

#include "platform/physics/Rigidbody.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/BusPathPoints.h"

namespace {

glm::vec3 LocalPosition(const Transform& body, const Component& point) {
    return body.InverseTransformPoint(point.transform().Position());
}

}  // namespace

// The result refers to this seat's own `path`, so the next call on the same seat overwrites it.
const std::vector<glm::vec3>& BusSeatPoint::GetPath(const BusDoorPoint& door, bool searchWheel) {
    visitedPoints.clear();
    path.clear();
    BusPathPoints* start = door.pathPointData.Get();
    if (!start) return path;
    const Transform& body = BodyFrame(transform());
    // The door's own point is where every route starts: it is never walked
    // through twice, and a seat it lists is reached straight from it.
    visitedPoints.push_back(start);
    bool found = Accepts(*start, searchWheel);
    if (found) {
        path.push_back(LocalPosition(body, *this));
    } else {
        found = GetNextPath(*start, searchWheel, body);
    }
    if (!found) return path;
    path.push_back(LocalPosition(body, *start));
    std::reverse(path.begin(), path.end());
    return path;
}

// The route is collected backwards, seat first, as the search unwinds.
bool BusSeatPoint::GetNextPath(BusPathPoints& point, bool searchWheel, const Transform& body) {
    for (const ObjectPtr<BusPathPoints>& link : point.pathPointsData) {
        BusPathPoints* next = link.Get();
        if (!next || IsVisited(*next)) continue;
        if (Accepts(*next, searchWheel)) {
            // Only the seat is added here; callers add the points they descended through. With
            // door point S linked to A, and A to B, which lists the seat, the finished route is S,
            // A, seat.
            path.push_back(LocalPosition(body, *this));
            return true;
        }
        // Marked before descending and kept after a dead end, so loops of links terminate and no
        // point is expanded twice.
        visitedPoints.push_back(next);
        if (GetNextPath(*next, searchWheel, body)) {
            path.push_back(LocalPosition(body, *next));
            return true;
        }
    }
    return false;
}

bool BusSeatPoint::IsVisited(const BusPathPoints& point) const {
    return std::any_of(visitedPoints.begin(), visitedPoints.end(),
                       [&](const ObjectPtr<BusPathPoints>& seen) { return seen.Get() == &point; });
}

// The flags must be equal, so an ordinary search also refuses a wheelchair place.
bool BusSeatPoint::Accepts(const BusPathPoints& point, bool searchWheel) const {
    return forWheelChair == searchWheel && point.ListsSeat(*this);
}

Transform* BusSeatPoint::GetVehicleParent(Transform& child) {
    for (Transform* at = &child; at; at = at->Parent()) {
        if (at->gameObject()->GetComponent<Rigidbody>()) return at;
    }
    return nullptr;
}

Transform& BusSeatPoint::BodyFrame(Transform& child) {
    if (Transform* body = GetVehicleParent(child)) return *body;
    return *child.Root();
}
