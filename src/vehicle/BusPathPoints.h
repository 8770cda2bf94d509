#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class BusDoorPoint;
class BusSeatPoint;

/// A walkable point inside a bus model. Points are linked to their
/// neighbours, to the seats reachable from them and to the doors they lead
/// to; passengers walk these links between a door and a seat (the route
/// search is `BusSeatPoint::GetPath`). Set up by the bus model's builder.
class BusPathPoints : public Component {
public:
    /// Seats reachable from this point.
    std::vector<ObjectPtr<BusSeatPoint>> seatPointsData;
    /// Neighbouring points, in the order the route search tries them.
    std::vector<ObjectPtr<BusPathPoints>> pathPointsData;
    /// Doors this point leads to.
    std::vector<ObjectPtr<BusDoorPoint>> doorPointsData;
    /// Radii used when the links are authored, metres.
    float seatRangeDistance = 1.5f;
    float doorRangeDistance = 1.0f;
    float pathRangeDistance = 3.0f;

    /// Whether `seat` is among `seatPointsData`.
    bool ListsSeat(const BusSeatPoint& seat) const;
};
