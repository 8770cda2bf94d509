#include "services/autopilot/SpeedPlanner.h"

#include <algorithm>
#include <cmath>

#include "services/autopilot/DrivePath.h"

namespace {
/// Step of the look along the path for curves, metres.
constexpr float kCurveScanStepMetres = 1.0f;
/// Below this curvature the road counts as straight, 1/m.
constexpr float kStraightCurvature = 1e-4f;
/// The pace the bus keeps through the tightest turns, m/s.
constexpr float kSlowestCurveMps = 2.5f;
/// Wanted speeds below this are a stand.
constexpr float kStandMps = 0.01f;
}  // namespace

float SpeedPlanner::SpeedToStandIn(float metres) {
    if (metres <= kHaltMetres) return 0.0f;
    const float braking = std::sqrt(2.0f * kPlanDecelMps2 * (metres - kHaltMetres));
    if (metres > kCreepMetres) return std::max(braking, kCreepMps);
    return std::min(braking, kCreepMps);
}

float SpeedPlanner::TargetSpeed(const DrivePath& path, float s, float standS, float capMps) {
    float target = std::min(kCruiseMps, capMps);
    const float end = std::min(path.Length(), s + kHorizonMetres);
    for (float ahead = s; ahead <= end; ahead += kCurveScanStepMetres) {
        const float curvature = std::fabs(path.CurvatureAt(ahead));
        if (curvature < kStraightCurvature) continue;
        const float curveMps = std::max(std::sqrt(kLateralAccelMps2 / curvature), kSlowestCurveMps);
        const float reach = std::sqrt(curveMps * curveMps + 2.0f * kPlanDecelMps2 * (ahead - s));
        target = std::min(target, reach);
    }
    if (standS >= 0.0f) target = std::min(target, SpeedToStandIn(standS - s));
    return target;
}

SpeedPlanner::Pedals SpeedPlanner::PedalsFor(float targetMps, float speedMps) {
    if (targetMps < kStandMps) return {false, true};
    if (speedMps < targetMps - kThrottleBelowMps) return {true, false};
    if (speedMps > targetMps + kBrakeAboveMps) return {false, true};
    return {};
}
