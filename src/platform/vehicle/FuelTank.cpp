/*
 * Burns a step's fuel down to an empty tank at most and reports how full the tank is.
 */
#include "platform/vehicle/FuelTank.h"

#include <algorithm>

namespace {
constexpr float kSecondsPerHour = 3600.0f;
}

float FuelTank::Fraction() const {
    return tankCapacity > 0.0f ? std::clamp(currentFuel / tankCapacity, 0.0f, 1.0f) : 0.0f;
}

void FuelTank::Consume(float powerKw, float stepSeconds) {
    // At 50 kW the defaults give 0.8 + 15 = 15.8 litres per hour.
    const float litresPerHour = idleConsumption + std::max(powerKw, 0.0f) * consumptionPerKwh;
    currentFuel = std::max(0.0f, currentFuel - litresPerHour * stepSeconds / kSecondsPerHour);
}
