#include "vehicle/BreakLight.h"

#include <algorithm>

#include "platform/runtime/Time.h"
#include "vehicle/Vehicle.h"

void BreakLight::Update() {
    const Vehicle* bus = truck.Get();
    if (!bus) return;
    const float step = 2.0f * Time::DeltaTime();
    // Clamped at both ends, so the glow never overshoots or goes negative.
    if (bus->isBreaking && brightness < maxBrightness)
        brightness = std::min(brightness + step, maxBrightness);
    else if (!bus->isBreaking && brightness > 0.0f)
        brightness = std::max(brightness - step, 0.0f);
}
