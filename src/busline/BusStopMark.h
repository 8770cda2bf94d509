#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class BoxCollider;
class BusStop;

/// The marked bay of a stop, on the stop's `collider` object. When enabled
/// with a bus selected it fits the marking and the trigger box to the bus's
/// model (see `BusLineDetail::BayShape`). The trigger, tagged "Objective",
/// is what the bus's stop sensors (`TruckCheckpoint`) enter.
class BusStopMark : public Component {
public:
    /// The two end pieces and the middle piece of the marking.
    ObjectPtr<GameObject> top;
    ObjectPtr<GameObject> bottom;
    ObjectPtr<GameObject> middle;
    /// The bay's box trigger.
    ObjectPtr<BoxCollider> collider;
    /// The stop the bay belongs to while it is shown (set by `BusStop::Show`,
    /// cleared by `Hide`).
    ObjectPtr<BusStop> busStop;

    void OnEnable() override;
};
