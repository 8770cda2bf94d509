#include "services/autopilot/TrafficWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/physics/BoxCollider.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/vehicle/CarDynamics.h"
#include "roads/OrvLights.h"
#include "services/autopilot/DrivePath.h"
#include "services/autopilot/detail/BusShape.h"
#include "vehicle/Vehicle.h"

namespace {

/// The box of a head counts when the path crosses it within this angle of
/// head-on against its forward axis (cosine).
constexpr float kAgainstBoxCosine = 0.5f;
/// A car heading within this of the path's direction (cosine) goes the
/// bus's way; within this of the opposite, it comes the other way.
constexpr float kAlongCosine = 0.5f;
/// Room left before a car the bus moves over for, metres.
constexpr float kEdgeGapMetres = 1.0f;
/// Room left before a car crossing the path, metres.
constexpr float kCrossingGapMetres = 2.0f;
/// A car behind the bus slower than this waits for it to pull out, m/s.
constexpr float kWaitingCarMps = 0.5f;
/// Time constant of the smoothing of the cars' measured speeds, seconds.
constexpr float kVelocitySmoothingSeconds = 0.4f;
/// Cars whose speed is measured over a gap longer than this are taken as new, seconds.
constexpr float kLongestObservationSeconds = 0.5f;

glm::vec2 Ground(const glm::vec3& v) {
    return {v.x, v.z};
}

glm::vec2 Flat(const glm::vec3& direction) {
    const glm::vec2 flat = Ground(direction);
    const float length = glm::length(flat);
    return length > 1e-4f ? flat / length : glm::vec2(0.0f, 1.0f);
}

/// Half the car's extent across a direction at `cosine` to its heading, and
/// along it.
float HalfAcross(float cosine, float halfLength, float halfWidth) {
    const float c = std::fabs(cosine);
    return c * halfWidth + std::sqrt(std::max(0.0f, 1.0f - c * c)) * halfLength;
}
float HalfAlong(float cosine, float halfLength, float halfWidth) {
    const float c = std::fabs(cosine);
    return c * halfLength + std::sqrt(std::max(0.0f, 1.0f - c * c)) * halfWidth;
}

}  // namespace

TrafficWatch::TrafficWatch(const Vehicle& bus) {
    const AutopilotDetail::BusShape shape = AutopilotDetail::BusShape::Of(bus);
    sensorReachMetres_ = shape.sensorReachMetres;
    frontMetres_ = shape.frontMetres;
    backMetres_ = shape.backMetres;
    halfWidthMetres_ = shape.halfWidthMetres;
    FindHeads();
}

void TrafficWatch::FindHeads() {
    heads_.clear();
    for (OrvLights* head : FindObjectsOfType<OrvLights>())
        if (head->busTrigger) heads_.emplace_back(head);
    std::vector<Car> known;
    known.swap(cars_);
    for (CarDynamics* car : FindObjectsOfType<CarDynamics>(true)) {
        if (car->GetComponent<Vehicle>()) continue;
        Car entry;
        entry.car = car;
        for (const BoxCollider* box : car->GetComponentsInChildren<BoxCollider>(true)) {
            if (box->IsTrigger()) continue;
            const glm::vec3 centre = car->transform().InverseTransformPoint(
                box->transform().TransformPoint(box->Center()));
            entry.halfLength =
                std::max(entry.halfLength, std::fabs(centre.z) + box->Size().z * 0.5f);
            entry.halfWidth = std::max(entry.halfWidth, std::fabs(centre.x) + box->Size().x * 0.5f);
        }
        for (const Car& old : known)
            if (old.car.Get() == car) entry = old;
        cars_.push_back(entry);
    }
}

void TrafficWatch::Observe(float nowSeconds) {
    const float dt = lastObserved_ < 0.0f ? 0.0f : nowSeconds - lastObserved_;
    lastObserved_ = nowSeconds;
    for (Car& entry : cars_) {
        const CarDynamics* car = entry.car.Get();
        if (!car || !car->gameObject()->ActiveInHierarchy()) {
            entry.seen = false;
            continue;
        }
        const glm::vec2 position = Ground(car->transform().Position());
        const bool fresh = entry.seen && dt > 0.0f && dt < kLongestObservationSeconds;
        // Smoothed over about half a second: a car at rest jitters.
        const glm::vec2 measured = fresh ? (position - entry.position) / dt : glm::vec2(0.0f);
        entry.velocity = fresh ? glm::mix(entry.velocity, measured,
                                          std::min(1.0f, dt / kVelocitySmoothingSeconds))
                               : glm::vec2(0.0f);
        entry.position = position;
        entry.heading = Flat(car->transform().Forward());
        entry.seen = true;
    }
}

TrafficWatch::Advice TrafficWatch::Assess(const DrivePath& path, float s, float speedMps,
                                          float keptRightMetres, bool edgePast) const {
    Advice advice;
    // Only the heads and cars beside the stretch ahead are measured against the path.
    const DrivePath::Stretch ahead = path.StretchAround(s + kLookMetres * 0.5f, kLookMetres * 0.5f);
    const float light = StandForLights(path, ahead, s, speedMps);
    AssessCars(path, ahead, s, speedMps, keptRightMetres, edgePast, advice);
    heldByLight_ = light >= 0.0f && (advice.standS < 0.0f || light <= advice.standS);
    if (heldByLight_) {
        advice.standS = light;
        advice.forLight = true;
        advice.why = "a light";
    }
    return advice;
}

float TrafficWatch::StandForLights(const DrivePath& path, const DrivePath::Stretch& ahead, float s,
                                   float speedMps) const {
    float nearest = -1.0f;
    for (const ObjectPtr<OrvLights>& handle : heads_) {
        const OrvLights* head = handle.Get();
        const BoxCollider* box = head ? head->busTrigger.Get() : nullptr;
        if (!box || head->currentColor == OrvLights::RoadLightColor::GREEN) continue;
        const Transform& t = box->transform();
        const glm::vec2 centre = Ground(t.TransformPoint(box->Center()));
        const float lateralReach = box->Size().x * 0.5f + kLightLateralSlackMetres;
        if (!ahead.MayLieBeside(centre, lateralReach)) continue;
        const float at = path.Project(centre, s + kLookMetres * 0.5f, kLookMetres * 0.5f);
        if (at <= s || at > s + kLookMetres) continue;
        if (std::fabs(path.LateralOffset(centre, at)) > lateralReach) continue;
        if (glm::dot(path.TangentAt(at), Flat(t.Forward())) > -kAgainstBoxCosine) continue;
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

void TrafficWatch::AssessCars(const DrivePath& path, const DrivePath::Stretch& ahead, float s,
                              float speedMps, float keptRightMetres, bool edgePast,
                              Advice& advice) const {
    const Car* current = nullptr;
    auto standAt = [&advice, &current, s](float stand, const char* kind) {
        stand = std::max(stand, s);
        if (advice.standS >= 0.0f && stand >= advice.standS) return false;
        advice.standS = stand;
        char why[160];
        std::snprintf(why, sizeof why, "%s %s at (%.1f, %.1f)",
                      current->car->gameObject()->name.c_str(), kind, current->position.x,
                      current->position.y);
        advice.why = why;
        return true;
    };
    for (const Car& car : cars_) {
        if (!car.seen || !car.car) continue;
        current = &car;
        // However it is turned, the car reaches no further across the path
        // than its half diagonal, and it comes no nearer within the time
        // looked ahead than its speed takes it.
        const float mostRoom = halfWidthMetres_ + std::hypot(car.halfLength, car.halfWidth) +
                               kPassingRoomMetres +
                               glm::length(car.velocity) * kCrossingLookSeconds;
        if (!ahead.MayLieBeside(car.position, mostRoom)) continue;
        const float at = path.Project(car.position, s + kLookMetres * 0.5f, kLookMetres * 0.5f);
        if (at > s + kLookMetres || at < s + backMetres_) continue;
        const glm::vec2 along = path.TangentAt(at);
        const float cosine = glm::dot(car.heading, along);
        const float lateral = path.LateralOffset(car.position, at);
        const float across = HalfAcross(cosine, car.halfLength, car.halfWidth);
        const float room = halfWidthMetres_ + across + kPassingRoomMetres;
        if (std::fabs(lateral) >= room) {
            // A car driving across the way will be in it in a moment: wait
            // for it as for one that is (the bus does not race it through).
            if (std::fabs(cosine) < kAlongCosine && at > s && CrossesSoon(path, car, at, room)) {
                standAt(at - HalfAlong(cosine, car.halfLength, car.halfWidth) - frontMetres_ -
                            kCrossingGapMetres,
                        "coming across the way");
            }
            continue;
        }
        const float ahead = at - HalfAlong(cosine, car.halfLength, car.halfWidth) - frontMetres_;
        // A car going the bus's way is followed; one that stands through a
        // long standoff is edged past like the others.
        const bool standing = glm::length(car.velocity) < kWaitingCarMps;
        if (cosine > kAlongCosine && !(edgePast && standing)) {
            if (at > s) standAt(ahead - kCarGapMetres - kCarGapSecondsOfSpeed * speedMps, "ahead");
            continue;
        }
        // Not going the bus's way: pass it on the right when that is room
        // enough, else wait for it (or, after a long standoff, edge past it
        // at a walking pace, even should it start to move meanwhile).
        const float keep = room + lateral;
        const float most =
            edgePast ? kMostEdgePastMetres : (cosine < -kAlongCosine ? kMostKeepRightMetres : 0.0f);
        if (lateral < 0.0f && keep <= most) {
            if (at - s < kKeepRightAheadMetres) {
                advice.keepRightMetres = std::max(advice.keepRightMetres, keep);
                // Not yet over far enough: move over at a walking pace, and
                // wait just short of it should it come to that (edging past
                // after a standoff, go on regardless).
                if (edgePast) {
                    advice.edging = true;
                } else if (keptRightMetres + kPassingRoomMetres < keep && at > s) {
                    advice.edging = true;
                    standAt(ahead - kEdgeGapMetres, "to be passed on the right");
                }
            }
        } else if (edgePast && lateral >= 0.0f && room - lateral <= most &&
                   at - s < kKeepRightAheadMetres) {
            // Standing on the bus's side of the way: edge past on its left.
            advice.keepRightMetres = std::min(advice.keepRightMetres, lateral - room);
            advice.edging = true;
        } else if (at > s) {
            standAt(ahead - (cosine < -kAlongCosine ? kCarGapMetres : kCrossingGapMetres),
                    cosine < -kAlongCosine ? "coming the other way" : "across the way");
        }
    }
}

bool TrafficWatch::CrossesSoon(const DrivePath& path, const Car& car, float at, float room) const {
    if (glm::length(car.velocity) < kWaitingCarMps) return false;
    for (const float seconds : {kCrossingLookSeconds * 0.5f, kCrossingLookSeconds}) {
        const glm::vec2 then = car.position + car.velocity * seconds;
        if (std::fabs(path.LateralOffset(then, at)) < room) return true;
    }
    return false;
}

bool TrafficWatch::ClearBehind(const glm::vec2& position, const glm::vec2& heading,
                               float metres) const {
    const glm::vec2 right = DrivePath::RightOf(heading);
    for (const Car& car : cars_) {
        if (!car.seen) continue;
        const glm::vec2 offset = car.position - position;
        const float behind = backMetres_ - glm::dot(offset, heading);
        const float reach = std::max(car.halfLength, car.halfWidth);
        if (behind + reach < 0.0f || behind - reach > metres) continue;
        if (std::fabs(glm::dot(offset, right)) < halfWidthMetres_ + reach) return false;
    }
    return true;
}

bool TrafficWatch::ClearToPullOut(const glm::vec2& position, const glm::vec2& heading) const {
    const glm::vec2 left = -DrivePath::RightOf(heading);
    for (const Car& car : cars_) {
        if (!car.seen || glm::dot(car.heading, heading) < kAlongCosine) continue;
        const glm::vec2 offset = car.position - position;
        const float aside = glm::dot(offset, left);
        if (aside < -halfWidthMetres_ || aside > kPullOutLanesMetres) continue;
        const float behind = -(glm::dot(offset, heading) - backMetres_) - car.halfLength;
        if (behind < -(frontMetres_ - backMetres_) || behind > kPullOutLookBackMetres) continue;
        // A car standing behind the bus lets it out.
        const float closing = glm::dot(car.velocity, heading);
        if (closing < kWaitingCarMps && behind > 0.0f) continue;
        if (behind < kPullOutClearMetres) return false;
        if (closing > 0.0f && behind / closing < kPullOutClearSeconds) return false;
    }
    return true;
}
