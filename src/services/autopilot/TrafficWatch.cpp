#include "services/autopilot/TrafficWatch.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/vehicle/CarDynamics.h"
#include "roads/OrvLights.h"
#include "services/autopilot/DrivePath.h"
#include "services/autopilot/detail/BusShape.h"
#include "vehicle/Vehicle.h"

namespace {

/// Half the length of a car of the traffic, metres.
constexpr float kCarHalfLengthMetres = 2.4f;
/// The box of a head counts when the path crosses it within this angle of
/// head-on against its forward axis (cosine).
constexpr float kAgainstBoxCosine = 0.5f;

glm::vec2 Ground(const glm::vec3& v) {
    return {v.x, v.z};
}

}  // namespace

TrafficWatch::TrafficWatch(const Vehicle& bus) {
    const AutopilotDetail::BusShape shape = AutopilotDetail::BusShape::Of(bus);
    sensorReachMetres_ = shape.sensorReachMetres;
    frontMetres_ = shape.frontMetres;
    FindHeads();
}

void TrafficWatch::FindHeads() {
    heads_.clear();
    for (OrvLights* head : FindObjectsOfType<OrvLights>())
        if (head->busTrigger) heads_.emplace_back(head);
}

float TrafficWatch::StandFor(const DrivePath& path, float s, float speedMps) const {
    const float light = StandForLights(path, s, speedMps);
    const float car = StandForCars(path, s, speedMps);
    heldByLight_ = light >= 0.0f && (car < 0.0f || light <= car);
    if (light < 0.0f) return car;
    if (car < 0.0f) return light;
    return std::min(light, car);
}

float TrafficWatch::StandForLights(const DrivePath& path, float s, float speedMps) const {
    float nearest = -1.0f;
    for (const ObjectPtr<OrvLights>& handle : heads_) {
        const OrvLights* head = handle.Get();
        const BoxCollider* box = head ? head->busTrigger.Get() : nullptr;
        if (!box || head->currentColor == OrvLights::RoadLightColor::GREEN) continue;
        const Transform& t = box->transform();
        const glm::vec2 centre = Ground(t.TransformPoint(box->Center()));
        const float at = path.Project(centre, s + kLookMetres * 0.5f, kLookMetres * 0.5f);
        if (at <= s || at > s + kLookMetres) continue;
        if (std::fabs(path.LateralOffset(centre, at)) >
            box->Size().x * 0.5f + kLightLateralSlackMetres)
            continue;
        const glm::vec2 boxForward = glm::normalize(Ground(t.Forward()));
        if (glm::dot(path.TangentAt(at), boxForward) > -kAgainstBoxCosine) continue;
        const float line = at - box->Size().z * 0.5f - sensorReachMetres_ - kStopLineMarginMetres;
        // The sensor is at or past the line: the head is passed.
        if (line + kStopLineMarginMetres <= s) continue;
        if (head->currentColor == OrvLights::RoadLightColor::YELLOW) {
            const float needed = speedMps * speedMps / (2.0f * kYellowStopDecelMps2);
            if (needed > line - s) continue;
        }
        if (nearest < 0.0f || line < nearest) nearest = line;
    }
    return nearest;
}

float TrafficWatch::StandForCars(const DrivePath& path, float s, float speedMps) const {
    float nearest = -1.0f;
    for (const CarDynamics* car : FindObjectsOfType<CarDynamics>()) {
        if (car->GetComponent<Vehicle>() || !car->gameObject()->ActiveInHierarchy()) continue;
        const glm::vec2 position = Ground(car->transform().Position());
        const float at = path.Project(position, s + kLookMetres * 0.5f, kLookMetres * 0.5f);
        if (at <= s || at > s + kLookMetres) continue;
        if (std::fabs(path.LateralOffset(position, at)) > kInTheWayMetres) continue;
        const float gap = kCarGapMetres + kCarGapSecondsOfSpeed * speedMps;
        const float stand = at - kCarHalfLengthMetres - frontMetres_ - gap;
        if (nearest < 0.0f || stand < nearest) nearest = std::max(stand, s);
    }
    return nearest;
}
