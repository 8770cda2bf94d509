/*
 * Answers whether one walkable point lists a given seat, comparing object identity rather than
 * names.
 */
#include "vehicle/BusPathPoints.h"

#include "vehicle/BusSeatPoint.h"

bool BusPathPoints::ListsSeat(const BusSeatPoint& seat) const {
    for (const ObjectPtr<BusSeatPoint>& listed : seatPointsData) {
        if (listed.Get() == &seat) return true;
    }
    return false;
}
