/*
 * Reads torque off the engine's curve and blends it with engine braking: Torque scales MaxTorqueAt
 * by the open share of the throttle and takes off friction for the closed share.
 */
#include "platform/vehicle/CarEngine.h"

#include <algorithm>

namespace {
// The governor takes the torque away over the last 3 % above maxRpm.
constexpr float kGovernorBand = 0.03f;
}  // namespace

float CarEngine::MaxTorqueAt(float rpm) const {
    if (torqueCurve.empty()) return 0.0f;
    const float cutOff = maxRpm * (1.0f + kGovernorBand);
    if (rpm >= cutOff) return 0.0f;
    // Holds for speeds beyond the last point, where the loop finds no segment.
    float torque = torqueCurve.back().torque;
    if (rpm <= torqueCurve.front().rpm) {
        torque = torqueCurve.front().torque;
    } else {
        for (std::size_t i = 1; i < torqueCurve.size(); ++i) {
            const TorquePoint& a = torqueCurve[i - 1];
            const TorquePoint& b = torqueCurve[i];
            if (rpm > b.rpm) continue;
            // At 2000 rpm on the default curve t is 0.5, giving 135 N·m.
            const float t = b.rpm > a.rpm ? (rpm - a.rpm) / (b.rpm - a.rpm) : 1.0f;
            torque = a.torque + (b.torque - a.torque) * t;
            break;
        }
    }
    // With maxRpm 6000 the cut-off is 6180, so at 6090 half the torque is left.
    if (rpm > maxRpm) torque *= (cutOff - rpm) / (cutOff - maxRpm);
    return std::max(torque, 0.0f);
}

float CarEngine::Torque(float rpm, float throttle) const {
    throttle = std::clamp(throttle, 0.0f, 1.0f);
    const float braking =
        maxRpm > 0.0f ? frictionTorque * std::clamp(rpm / maxRpm, 0.0f, 1.0f) : 0.0f;
    return MaxTorqueAt(rpm) * throttle - braking * (1.0f - throttle);
}

float CarEngine::PeakTorque() const {
    float peak = 0.0f;
    for (const TorquePoint& point : torqueCurve)
        peak = std::max(peak, point.torque);
    return peak;
}
