/*
 * Tells whether a walkable point lists a given seat, comparing objects by address.
 */
#include "busline/BusPathPoints.h"

#include "busline/BusSeatPoint.h"

bool BusPathPoints::ListsSeat(const BusSeatPoint& seat) const {
    for (const ObjectPtr<BusSeatPoint>& listed : seatPointsData) {
        if (listed.Get() == &seat) return true;
    }
    return false;
}
