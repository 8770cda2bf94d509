/*
 * Stateless arithmetic; only TargetGear writes back, through its two request flags.
 */
#include "vehicle/detail/SteeringInput.h"

#include <algorithm>
#include <cmath>

namespace citybus::vehicle {

float TiltSteer(float accelerationX, float gain, float deadZone) {
    const float steer = std::clamp(accelerationX * gain, -1.0f, 1.0f);
    if (std::fabs(steer) < deadZone) return 0.0f;
    // Subtracting keeps the output continuous at the dead zone's edge but lowers its peak: 0.06
    // leaves at most 0.94.
    return steer - deadZone * (steer > 0.0f ? 1.0f : -1.0f);
}

float DampSteer(float steer, float tyreSpeedMps) {
    // At 50 km/h k is −0.5, so a steer of 0.6 becomes 0.6 − 0.3 + 0.1 = 0.4.
    const float k =
        std::min(std::fabs(tyreSpeedMps) * kKmhPerMps, kFullDampingKmh) / -kFullDampingKmh;
    if (steer > kSteerCentre) return std::clamp(steer + k * steer + kSteerCentre, 0.0f, 1.0f);
    if (steer < -kSteerCentre) return std::clamp(steer + k * steer - kSteerCentre, -1.0f, 0.0f);
    return steer;
}

int TargetGear(int currentGear, bool forward, bool& shiftUp, bool& shiftDown) {
    int gear = forward ? currentGear : 0;
    if (shiftUp != shiftDown) {
        gear += shiftUp ? 1 : -1;
        shiftUp = shiftDown = false;
    }
    return gear;
}

float GovernorDeceleration(float excess) {
    struct Band {
        float below;
        float deceleration;
    };
    static constexpr Band kBands[] = {
        {30.0f, 0.924f}, {40.0f, 1.924f}, {50.0f, 3.924f}, {60.0f, 5.924f}, {70.0f, 6.924f}};
    // The bands ascend and the first match wins; an excess of exactly 30 gives 1.924.
    for (const Band& band : kBands) {
        if (excess < band.below) return band.deceleration;
    }
    return 7.924f;
}

}  // namespace citybus::vehicle
