#include "services/autopilot/SteeringLaw.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/Wheel.h"
#include "services/autopilot/DrivePath.h"
#include "vehicle/Vehicle.h"

namespace {

constexpr float kDegreesPerRadian = 57.2957795f;
/// The input controller's narrowing: steering within this passes unchanged,
/// and this is added beyond it.
constexpr float kUnnarrowedSteer = 0.1f;
/// Speed at which the narrowing is strongest, km/h, and the m/s → km/h factor.
constexpr float kNarrowingFullKmh = 100.0f;
constexpr float kKmhPerMps = 3.6f;
/// The rear axle's place on the path is looked for this far around the
/// bus's, metres.
constexpr float kRearWindowMetres = 12.0f;
/// Just above the controller's unnarrowed range.
constexpr float kAboveUnnarrowed = 0.1001f;

float Narrowing(float speedMps) {
    return -std::min(std::fabs(speedMps) * kKmhPerMps, kNarrowingFullKmh) / kNarrowingFullKmh;
}

}  // namespace

SteeringLaw::Geometry SteeringLaw::Measure(const Vehicle& bus) {
    Geometry geometry;
    const CarDynamics* dynamics = bus.carDynamics.Get();
    if (!dynamics) dynamics = bus.GetComponentInChildren<CarDynamics>();
    if (!dynamics) return geometry;
    geometry.maxSteerDegrees = dynamics->maxSteeringAngle;
    // The steered axles, the fixed ones and those that steer against the
    // front (long buses): the bus turns about its fixed axle, or, with none,
    // about the point between front and rear where their angles meet.
    float steered = 0.0f, fixed = 0.0f, counter = 0.0f, counterRatio = 0.0f;
    int steeredCount = 0, fixedCount = 0, counterCount = 0;
    const Transform& body = dynamics->transform();
    for (const ObjectPtr<Wheel>& wheel : dynamics->Wheels()) {
        if (!wheel) continue;
        const float z = wheel->MountPoint().z;
        if (!wheel->steerable) {
            fixed += z;
            ++fixedCount;
        } else if (wheel->steerRatio < 0.0f) {
            counter += z;
            counterRatio += -wheel->steerRatio;
            ++counterCount;
        } else {
            steered += z;
            ++steeredCount;
        }
    }
    if (steeredCount == 0 || fixedCount + counterCount == 0) return geometry;
    const float front = steered / static_cast<float>(steeredCount);
    float rear = 0.0f;
    if (fixedCount > 0) {
        rear = fixed / static_cast<float>(fixedCount);
    } else {
        const float ratio = counterRatio / static_cast<float>(counterCount);
        rear = (counter / static_cast<float>(counterCount) + ratio * front) / (1.0f + ratio);
    }
    const glm::vec3 bodyInBus =
        bus.transform().InverseTransformPoint(body.TransformPoint(glm::vec3(0.0f, 0.0f, rear)));
    geometry.rearAxleMetres = bodyInBus.z;
    geometry.wheelbaseMetres = std::max(front - rear, 1.0f);
    return geometry;
}

float SteeringLaw::WheelShare(const DrivePath& path, const glm::vec2& position,
                              const glm::vec2& heading, float speedMps, float s,
                              float rightMetres) const {
    const glm::vec2 rear = position + heading * geometry_.rearAxleMetres;
    const float rearS = path.Project(rear, s + geometry_.rearAxleMetres, kRearWindowMetres);
    const glm::vec2 along = path.TangentAt(rearS);
    const float sinTurn = glm::dot(heading, DrivePath::RightOf(along));
    const float ahead = kCurvatureAheadMetres + kCurvatureAheadSeconds * std::fabs(speedMps);
    const float curvature = path.CurvatureAt(rearS + ahead);
    // Off the path to its right (past any keeping right), and turned right of it.
    const float offset = path.LateralOffset(rear, rearS) - rightMetres;
    const float turn =
        curvature - offset / (kSettleMetres * kSettleMetres) - 2.0f * sinTurn / kSettleMetres;
    const float angle = std::atan(geometry_.wheelbaseMetres * turn);
    return std::clamp(angle * kDegreesPerRadian / geometry_.maxSteerDegrees, -1.0f, 1.0f);
}

float SteeringLaw::AxisFor(float wheelShare, float speedMps) {
    const float k = Narrowing(speedMps);
    const float magnitude = std::fabs(wheelShare);
    const float sign = wheelShare < 0.0f ? -1.0f : 1.0f;
    if (magnitude <= kUnnarrowedSteer) {
        ditherError_ = 0.0f;
        return wheelShare;
    }
    const float gapTop = kAboveUnnarrowed * (1.0f + k) + kUnnarrowedSteer;
    if (magnitude >= gapTop) {
        ditherError_ = 0.0f;
        return sign * std::min((magnitude - kUnnarrowedSteer) / (1.0f + k), 1.0f);
    }
    // Between the two shares the controller can give: alternate so that on
    // average the wheel gets what is asked.
    const float wanted = magnitude + ditherError_;
    const bool high = wanted - kUnnarrowedSteer > gapTop - wanted;
    const float given = high ? gapTop : kUnnarrowedSteer;
    ditherError_ = wanted - given;
    return sign * (high ? kAboveUnnarrowed : kUnnarrowedSteer);
}
