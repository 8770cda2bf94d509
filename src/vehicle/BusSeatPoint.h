#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class BusDoorPoint;
class BusPathPoints;
class Transform;

/// A seat of a bus model (or a wheelchair place), reserved by a boarding
/// passenger and freed when it alights. The bus model's builder places the
/// seats below the bus body and lists them on the walkable points
/// (`BusPathPoints::seatPointsData`) they can be reached from.
class BusSeatPoint : public Component {
public:
    /// Nobody has reserved the seat.
    bool isAvailable = true;
    /// A wheelchair place.
    bool forWheelChair = false;
    /// Scratch of the route search: the points already tried.
    std::vector<ObjectPtr<BusPathPoints>> visitedPoints;
    /// The last route found by `GetPath`, in the bus body's local frame.
    std::vector<glm::vec3> path;

    /// The route from `door` to this seat, found by a depth-first search
    /// over the walkable points starting at the door's `pathPointData`: the
    /// door point first, then the chain of points the search went down, then
    /// the seat itself. Neighbours are tried in their `pathPointsData` order
    /// and the first route found is kept. Positions are in the local frame
    /// of the bus body (`GetVehicleParent` of this seat), so they stay right
    /// while the bus moves.
    ///
    /// Only a seat whose `forWheelChair` equals `searchWheel` can be found.
    /// Empty when the door has no path point or no route leads here.
    /// Called by the passengers when they reach the door, both to walk in and
    /// (reversed) to walk out.
    const std::vector<glm::vec3>& GetPath(const BusDoorPoint& door, bool searchWheel);

    /// The nearest ancestor of `child` (itself included) that carries a
    /// rigid body: the bus body that seated passengers ride on. Null when
    /// there is none.
    static Transform* GetVehicleParent(Transform& child);
    /// `GetVehicleParent`, or the root of `child`'s hierarchy when no
    /// rigid body is above it (a bus built without physics).
    static Transform& BodyFrame(Transform& child);

private:
    bool GetNextPath(BusPathPoints& point, bool searchWheel, const Transform& body);
    bool IsVisited(const BusPathPoints& point) const;
    bool Accepts(const BusPathPoints& point, bool searchWheel) const;
};
