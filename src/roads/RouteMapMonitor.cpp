/*
 * Each physics step gathers the active cars, sorts them into distance tiers, and updates per-car
 * state for signalling and standing still. It then tests each pair of them for overlapping
 * footprints, treated as oriented rectangles on the ground plane. State carried between steps
 * turns lasting conditions into single events, so a long overlap or standstill is counted once.
 * The summary divides the tier totals by the number of steps.
 */
#include "roads/RouteMapMonitor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "roads/VehicleAIControl.h"

namespace {

// A car must get farther than this from its remembered spot to count as moved, so slow creeping
// within the radius still adds standing time.
constexpr float kStandingMetres = 1.0f;

struct Box {
    glm::vec2 centre;
    glm::vec2 x;
    glm::vec2 z;
    glm::vec2 half;
};

/// The car's own footprint, where it stands.
Box BoxOf(const VehicleAIControl& car) {
    const glm::vec3 p = car.transform().Position();
    const glm::vec3 f = car.transform().Forward();
    glm::vec2 z(f.x, f.z);
    // A car pointing straight up or down has no ground heading; the fallback avoids normalizing a
    // zero vector.
    z = glm::length(z) > 0.0f ? glm::normalize(z) : glm::vec2(0, 1);
    return {glm::vec2(p.x, p.z) + z * car.footprintOffset, glm::vec2(z.y, -z.x), z,
            glm::vec2(car.halfWidth, car.halfLength)};
}

bool Separated(const Box& a, const Box& b, const glm::vec2& axis) {
    auto radius = [&axis](const Box& box) {
        return box.half.x * std::abs(glm::dot(box.x, axis)) +
               box.half.y * std::abs(glm::dot(box.z, axis));
    };
    // Both half extents are projected onto the axis: centres 2.5 apart with radii of 1 each leave
    // a gap, since 2.5 > 2. Exact contact is not a gap.
    return std::abs(glm::dot(b.centre - a.centre, axis)) > radius(a) + radius(b);
}

/// How far from the car's origin its footprint reaches, metres.
float ReachOf(const VehicleAIControl& car) {
    // An upper bound for any heading: offset 0.5, half width 1 and half length 2.4 give 0.5 + 2.6
    // = 3.1 metres.
    return std::abs(car.footprintOffset) + glm::length(glm::vec2(car.halfWidth, car.halfLength));
}

// Two rectangles are disjoint exactly when one of their four side directions separates them, so
// one gap settles it.
bool Overlap(const Box& a, const Box& b) {
    for (const glm::vec2& axis : {a.x, a.z, b.x, b.z})
        if (Separated(a, b, axis)) return false;
    return true;
}

}  // namespace

void RouteMapMonitor::FixedUpdate() {
    const float step = Time::FixedDeltaTime();
    ++report_.steps;
    std::vector<VehicleAIControl*> cars;
    // Cars whose origins are farther apart than twice the longest reach cannot overlap.
    float reach = 0.0f;
    for (VehicleAIControl* car : FindObjectsOfType<VehicleAIControl>()) {
        if (!car->isActive) continue;
        cars.push_back(car);
        reach = std::max(reach, 2.0f * ReachOf(*car));
        if (car->isVisible) {
            report_.physicsCarSteps += 1.0;
        } else if (car->areMeshesVisible) {
            report_.kinematicCarSteps += 1.0;
        } else {
            report_.farCarSteps += 1.0;
        }
        CarState& state = cars_[car];
        const bool signalling = car->turnLeft || car->turnRight;
        // Only the change from no signal to a signal counts; switching directly from left to right
        // adds nothing.
        if (signalling && !state.signalling) ++report_.laneChanges;
        state.signalling = signalling;
        const glm::vec3 p = car->transform().Position();
        if (glm::length(p - state.standingAt) > kStandingMetres) {
            state.standingAt = p;
            state.standingSeconds = 0.0f;
            state.counted = false;
        } else {
            state.standingSeconds += step;
            // `counted` keeps one standstill from being counted every step; moving away clears it.
            if (state.standingSeconds > stuckSeconds && !state.counted) {
                state.counted = true;
                ++report_.stuckCars;
            }
        }
    }
    report_.drivingAtEnd = static_cast<int>(cars.size());
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const glm::vec3 pi = cars[i]->transform().Position();
        for (std::size_t j = i + 1; j < cars.size(); ++j) {
            const glm::vec3 pj = cars[j]->transform().Position();
            if (std::abs(pi.x - pj.x) > reach || std::abs(pi.z - pj.z) > reach) continue;
            if (!Overlap(BoxOf(*cars[i]), BoxOf(*cars[j]))) continue;
            const auto key = std::make_pair(cars[i], cars[j]);
            auto [entry, fresh] = touching_.try_emplace(key, report_.steps);
            // The map holds the last step in which the pair overlapped. Last overlapping at step
            // 100, a pair touching at 150 continues the same event, while one at 151 counts anew.
            const bool again = !fresh && report_.steps - entry->second > 50;
            entry->second = report_.steps;
            if (!fresh && !again) continue;
            if (cars[i]->areMeshesVisible || cars[j]->areMeshesVisible) {
                ++report_.collisions;
            } else {
                ++report_.farOverlaps;
            }
        }
    }
}

std::string RouteMapMonitor::Summary() const {
    // Before the first step the divisor is 1, so the averages print as 0.0.
    const double steps = report_.steps > 0 ? report_.steps : 1.0;
    char text[512];
    std::snprintf(text, sizeof text,
                  "collisions near the bus: %d\nfar overlaps: %d\nstuck cars: %d\n"
                  "lane changes: %d\ncars driving at the end: %d\n"
                  "cars per step: %.1f physics, %.1f kinematic, %.1f far\n",
                  report_.collisions, report_.farOverlaps, report_.stuckCars, report_.laneChanges,
                  report_.drivingAtEnd, report_.physicsCarSteps / steps,
                  report_.kinematicCarSteps / steps, report_.farCarSteps / steps);
    return text;
}
