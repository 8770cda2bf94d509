#include "roads/detail/CrossingYield.h"

#include <cmath>

namespace TrafficDetail {

namespace {

/// Turning shares that split left turns, straight on and right turns.
constexpr float kLeftTurnBelow = -0.5f;
constexpr float kRightTurnFrom = 0.1f;
/// Other cars that turn less to the right than this count as not turning
/// right (through the centre), respectively as a left turner's conflict.
constexpr float kThroughCentreBelow = 0.2f;
constexpr float kLeftConflictBelow = 0.3f;
/// A car going straight gives way to cars more than this far to its right, metres.
constexpr float kRightOfWayMetres = 2.0f;
/// The meeting point with the bus must come within this many seconds…
constexpr float kBusHorizonSeconds = 2.0f;
/// …and the two must reach it within this many seconds of each other.
constexpr float kBusMarginSeconds = 1.0f;
constexpr float kTinyVelocity = 0.01f;

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec2 d(a.x - b.x, a.z - b.z);
    return glm::length(d);
}

}  // namespace

bool MustWaitFor(const CrossingCar& self, const CrossingCar& other, const CrossingCentre& centre) {
    const glm::vec3 toOther = other.position - self.position;
    const float ahead = glm::dot(toOther, self.forward);
    const float right = glm::dot(toOther, RightOf(self.forward));
    const bool approaching = glm::dot(self.position - other.position, other.forward) > 0.0f;
    const bool inCentre = HorizontalDistance(other.position, centre.position) < centre.radius;
    const bool centrePassed = glm::dot(centre.position - other.position, other.forward) <= 0.0f;
    const bool moving = other.speedMps > kMovingSpeedMps;
    if (!approaching) return false;
    if (self.targetSteer < kLeftTurnBelow) {
        if (inCentre && other.targetSteer < kThroughCentreBelow) return true;
        if (right <= 0.0f || centrePassed || !moving) return false;
        const bool alsoLeft = other.targetSteer < kLeftTurnBelow && ahead > -centre.radius;
        return alsoLeft || (right > ahead && other.targetSteer < kLeftConflictBelow);
    }
    if (self.targetSteer < kRightTurnFrom) {
        if (!moving) return false;
        if (inCentre && other.targetSteer < kThroughCentreBelow) return true;
        return ahead > 0.0f && !centrePassed && right > kRightOfWayMetres;
    }
    return false;
}

int CarToWaitFor(const CrossingCar& self, std::span<const CrossingCar> others,
                 const CrossingCentre& centre) {
    for (std::size_t i = 0; i < others.size(); ++i) {
        if (MustWaitFor(self, others[i], centre)) return static_cast<int>(i);
    }
    return -1;
}

bool MeetsBusSoon(const glm::vec3& carPosition, const glm::vec3& carVelocity,
                  const glm::vec3& busPosition, const glm::vec3& busVelocity) {
    const glm::vec3 c = glm::cross(carVelocity, busVelocity);
    const float cc = glm::dot(c, c);
    if (glm::length(carVelocity) <= kTinyVelocity || std::sqrt(cc) <= kTinyVelocity) return false;
    const float t = glm::dot(glm::cross(busPosition - carPosition, busVelocity), c) / cc;
    const glm::vec3 meeting = carPosition + carVelocity * t;
    const float busTime =
        glm::dot(meeting - busPosition, busVelocity) / glm::dot(busVelocity, busVelocity);
    return t > 0.0f && t < kBusHorizonSeconds && std::abs(busTime - t) < kBusMarginSeconds;
}

}  // namespace TrafficDetail
