/*
 * Turns the state of a bus and a stop into short lines of text, with an empty string meaning there
 * is nothing to say. `Bay` describes position, by the sensors while the stop is being served and
 * otherwise by distance. `Advice` gives one line, the first that applies: a recent refusal, then
 * whatever holds the bus, then the next step at the stop. Nothing is remembered between calls; the
 * time of the last refusal lives on the bus, and the caller passes the current time.
 */
#include "busline/view/StopNotice.h"

#include <cmath>

#include "busline/BusStop.h"
#include "busline/TruckCheckpoint.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/StopRules.h"
#include "vehicle/Vehicle.h"

namespace {

using Hold = StopRules::Hold;
using Refusal = StopRules::Refusal;

/// Where the bay of `stop` lies: its trigger, else the stop itself.
glm::vec3 BayCentre(const BusStop& stop) {
    const GameObject* bay = stop.collider.Get();
    const Transform* trigger = bay ? bay->transform().Find("Trigger") : nullptr;
    if (trigger) return trigger->Position();
    // Without a "Trigger" child the bay object's own position serves; the stop's position is used
    // only when there is no bay object.
    return bay ? bay->transform().Position() : stop.transform().Position();
}

std::string RefusalText(Refusal why) {
    switch (why) {
        case Refusal::NO_STOP:
            return "Doors, kneeling and ramp work in the bay of the next stop";
        case Refusal::NOT_IN_BAY:
            return "Drive fully into the bay first";
        case Refusal::ROLLING:
            return "Stop the bus first";
        case Refusal::NONE:
            break;
    }
    return "";
}

std::string HoldText(const Vehicle& bus, Hold hold) {
    switch (hold) {
        case Hold::DOORS:
            // While passengers are on the move the text only says so; the key to close the doors
            // is named once both counts are down to zero.
            if (bus._currentPassangersEntering > 0 || bus._currentPassangersExiting > 0)
                return "Passengers are getting on and off";
            return "Close the doors to drive [O]";
        case Hold::PLATFORM:
            return "Take the ramp in to drive [P]";
        case Hold::KNEELING:
            return bus.sDir == Vehicle::SuspensionDir::DOWN ? "Kneeling"
                                                            : "Raise the bus to drive [K]";
        case Hold::SALE:
            return "Sell the tickets at the desk to drive on";
        case Hold::NONE:
            break;
    }
    return "";
}

}  // namespace

std::string StopNotice::SensorsOut(const Vehicle& bus) {
    bool frontOut = false;
    bool rearOut = false;
    const Transform& body = bus.transform();
    for (const TruckCheckpoint* sensor : bus.GetComponentsInChildren<TruckCheckpoint>()) {
        // Measured in the bus's own frame, so its heading does not matter: a sensor at z 4 is
        // front, one at -3 or exactly 0 is rear. One sensor out is enough to mark its end.
        const bool front = body.InverseTransformPoint(sensor->transform().Position()).z > 0.0f;
        if (!sensor->InBay()) (front ? frontOut : rearOut) = true;
    }
    if (frontOut && rearOut) return "both";
    if (frontOut) return "front";
    if (rearOut) return "rear";
    return "";
}

std::string StopNotice::Bay(const Vehicle& bus, const BusStop* stop) {
    if (!stop) return "";
    if (bus._servingStop && !stop->isTerminal) {
        const std::string out = SensorsOut(bus);
        // Either sign is enough: two active triggers, or no sensor reporting itself out, which
        // also covers a bus without sensors.
        if (bus.triggersActive >= 2 || out.empty()) return "In the bay";
        if (out == "both") return "Out of the bay: drive back in";
        return "Not fully in the bay: " + out + " sensor out";
    }
    // Straight-line distance, not the way along the road. Exactly 150 m is still shown, and 39.6
    // is rounded to 40.
    const float metres = glm::distance(bus.transform().Position(), BayCentre(*stop));
    if (metres > kBayAheadMetres) return "";
    const long shown = std::lround(metres);
    return (stop->isTerminal ? "Terminal bay: " : "Bay ahead: ") + std::to_string(shown) + " m";
}

std::string StopNotice::Advice(const Vehicle& bus, const BusStop* stop, float now) {
    // A negative time never counts as a refusal. One at 10 s is explained until just before 13 s,
    // ahead of all other advice.
    if (bus.lastRefusalSeconds >= 0.0f && now - bus.lastRefusalSeconds < kRefusalSeconds)
        return RefusalText(bus.lastRefusal);
    if (const std::string held = HoldText(bus, StopRules::HeldBy(bus)); !held.empty()) return held;
    if (!stop || stop->isTerminal || !bus._servingStop) return "";
    if (bus.triggersActive < 2) return "";
    if (StopRules::SpeedMps(bus) >= StopRules::kStandingMps) return "Stop in the bay";
    // Kneeling and the ramp are offered only if the bus has them: with a ramp but no lowering it
    // reads "Open the doors [O], ramp [P]".
    if (bus._currentPassangersEntering > 0 || bus.buttonPressed == 0)
        return "Open the doors [O]" + std::string(bus.canBeLowered ? ", kneel [K]" : "") +
               (bus.platform.Get() != nullptr ? ", ramp [P]" : "");
    return "";
}
