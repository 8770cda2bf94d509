/*
 * Passes its marking pieces and trigger box to the bay-shaping helper whenever it is enabled.
 */
#include "busline/BusStopMark.h"

#include "busline/BusStop.h"
#include "busline/detail/BayShape.h"
#include "platform/physics/BoxCollider.h"

void BusStopMark::OnEnable() {
    BusLineDetail::ShapeBayForCurrentBus(top, bottom, middle, collider);
}
