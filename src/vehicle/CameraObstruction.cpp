/*
 * Keeps one distance between calls and moves it towards the free length measured along the line of
 * sight. Shrinking is immediate and growing is gradual; a negative distance means none is kept, so
 * the next call takes the measured length outright.
 */
#include "vehicle/CameraObstruction.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

CameraObstruction CameraObstruction::ForBuildingsAndCars() {
    CameraObstruction obstruction;
    obstruction.blocking = LayerMask{Layers::GetMask({"Building", "NPC"})};
    return obstruction;
}

glm::vec3 CameraObstruction::Resolve(const glm::vec3& target, const glm::vec3& wanted,
                                     float dtSeconds) {
    const glm::vec3 line = wanted - target;
    const float full = glm::length(line);
    // Too short a line has no usable direction; dividing by its length could give NaN.
    if (full < 1e-4f) {
        blocked_ = false;
        return wanted;
    }
    const glm::vec3 direction = line / full;
    float clear = full;
    RaycastHit hit;
    blocked_ = Physics::SphereCast(target, radiusMetres, direction, hit, full, blocking,
                                   QueryTriggerInteraction::Ignore);
    // The floor is capped by the full length: a hit at 0.4 m gives 1.5 m, or 1.0 m when the camera
    // wants only 1.0 m.
    if (blocked_) clear = std::max(hit.distance, std::min(minDistanceMetres, full));
    if (distance_ < 0.0f || clear < distance_) {
        // In at once: never a frame inside a wall.
        distance_ = clear;
    } else {
        distance_ += (clear - distance_) * (1.0f - std::exp(-easeOutRate * dtSeconds));
    }
    return target + direction * distance_;
}
