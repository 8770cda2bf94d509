#pragma once
#include <span>

#include <glm/glm.hpp>

/// The give-way rules of AI cars in a crossroad box, as plain geometry.
namespace TrafficDetail {

/// A car in a crossing as the rules see it.
struct CrossingCar {
    /// World position, metres.
    glm::vec3 position{0.0f};
    /// Horizontal unit forward direction.
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    /// Sideways share of its route's end, −1 (left) … 1 (right).
    float targetSteer = 0.0f;
    /// Actual speed, m/s.
    float speedMps = 0.0f;
};

/// The crossing's central node and the radius around it inside which cars
/// no longer wait, metres.
struct CrossingCentre {
    glm::vec3 position{0.0f};
    float radius = 0.0f;
};

/// Speed above which another car counts as moving, m/s.
inline constexpr float kMovingSpeedMps = 0.1f;

/// Whether `self` must wait for `other` at `centre`: a left turn gives way
/// to cars coming towards it in the centre (unless they turn right) and to
/// moving cars from its right that have not passed the centre; a car going
/// straight gives way to moving cars coming towards it in the centre and to
/// moving cars ahead more than 2 m to its right; a right turn never waits.
bool MustWaitFor(const CrossingCar& self, const CrossingCar& other, const CrossingCentre& centre);

/// The first of `others` that `self` must wait for, or -1.
int CarToWaitFor(const CrossingCar& self, std::span<const CrossingCar> others,
                 const CrossingCentre& centre);

/// Whether a car at `carPosition` moving with `carVelocity` and the bus at
/// `busPosition` moving with `busVelocity` (m/s) reach the point where
/// their straight paths meet within the next 2 s and within 1 s of each
/// other.
bool MeetsBusSoon(const glm::vec3& carPosition, const glm::vec3& carVelocity,
                  const glm::vec3& busPosition, const glm::vec3& busVelocity);

/// The right-hand direction of a horizontal forward direction (the world
/// frame is left-handed: facing +z, right is +x).
inline glm::vec3 RightOf(const glm::vec3& forward) {
    return glm::vec3(forward.z, 0.0f, -forward.x);
}

}  // namespace TrafficDetail
