#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class BusStop;
class Collider;

/// One of the bus's two stop sensors, on a trigger of the bus model.
///
/// How it works. When the sensor enters a trigger tagged "Objective" (a
/// stop's or terminal's bay), it checks the direction: facing the bay's
/// right axis (their dot product above 0) means the bus drives through the
/// bay the wrong way, and the entry is ignored. Otherwise the bay's stop
/// becomes the game controller's current stop and the current bus counts
/// the sensor (`Vehicle.ActivateTrigger`); the bus announces the stop once
/// both sensors are inside. Leaving a bay uncounts it
/// (`Vehicle.DeactivateTrigger`); leaving a bay it entered the wrong way
/// uncounts nothing, since that entry counted nothing.
class TruckCheckpoint : public Component {
public:
    /// The tag of bay triggers.
    static constexpr const char* kBayTag = "Objective";

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// The sensor is inside a bay it entered the right way (the HUD tells
    /// the player which sensor is out).
    bool InBay() const;

    /// The stop of the bay that `bayTrigger` belongs to (its parent's
    /// marker), or null.
    static BusStop* StopOfBay(const Collider& bayTrigger);
    /// Whether a sensor facing `forward` enters the bay of `bayTrigger` the
    /// right way.
    static bool EntersTheRightWay(const glm::vec3& forward, const Collider& bayTrigger);

private:
    /// The bays entered the right way and not yet left (a destroyed bay
    /// sends no exit; its handle reads null).
    std::vector<ObjectPtr<Collider>> bays_;
};
