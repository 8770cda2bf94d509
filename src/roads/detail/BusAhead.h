#pragma once
#include <array>
#include <limits>

#include <glm/glm.hpp>

#include "roads/OrvRoadManager.h"

class VehicleAIControlHigh;

namespace TrafficDetail {

class LaneGeometry;

/// The player's bus as the AI cars keep clear of it: its footprint (the
/// boxes of its body colliders seen from above, the articulated bus's two
/// sections together) now and where it will be over the next few seconds
/// if it keeps its speed and its rate of turn, which is where a long bus's
/// nose swings out in a turn. Cars look along their own way for it: to
/// follow it in their lane, to stop short of it when it comes across, and
/// to stay out of a crossroad's box while it is, or is about to be, on
/// their way through.
namespace BusAhead {

/// Room kept between a car and the bus's footprint, metres.
inline constexpr float kClearMetres = 0.6f;
/// How far ahead in time the bus's sweep is foreseen, seconds.
inline constexpr float kForesightSeconds = 3.0f;

/// The bus as seen this step.
struct View {
    bool present = false;
    glm::vec2 position{0.0f};
    /// Forward and right unit directions of the bus.
    glm::vec2 forward{0.0f, 1.0f};
    glm::vec2 right{1.0f, 0.0f};
    /// Footprint centre (along right, along forward) from the position, and half size.
    glm::vec2 centre{0.0f};
    glm::vec2 half{1.25f, 6.0f};
    /// Speed along its forward axis (negative backing up), m/s, and rate of turn, rad/s.
    float forwardMps = 0.0f;
    float turnRate = 0.0f;
    /// Velocity, m/s.
    glm::vec2 velocity{0.0f};
    /// Radius of a circle about `position` holding the footprint, metres.
    float reach = 7.0f;
};

/// The current bus (see TrafficDetail::CurrentBus), found once per step.
const View& Current();

/// Room a car keeps beside the bus, metres: `kClearMetres` from a moving
/// bus, a hand's breadth from one that stands.
float RoomFor(const View& bus);

/// Poses of the bus over the foresight: position and forward direction.
struct Pose {
    glm::vec2 position{0.0f};
    glm::vec2 forward{0.0f, 1.0f};
};
std::array<Pose, 7> Foresee(const View& bus);

/// Whether `point` lies within `margin` of the footprint at `pose`.
bool Covers(const View& bus, const Pose& pose, const glm::vec2& point, float margin);
/// Whether the bus's footprint at `pose` overlaps a box centred at `centre`
/// facing `forward` (unit) with half size `half` (across, along).
bool FootprintsMeet(const View& bus, const Pose& pose, const glm::vec2& centre,
                    const glm::vec2& forward, const glm::vec2& half);

/// Metres from the front of `car` along its way ahead (the rest of its
/// route, then its next one) to the first place where the car's footprint,
/// with a little room, would meet the bus's footprint as it is now, within
/// `lookMetres`; infinite when the way is clear.
float MetresToBus(const VehicleAIControlHigh& car, const OrvRoadManager& roads,
                  const LaneGeometry& geometry, float lookMetres);

/// Metres from the front of `car` along its way ahead to the place nearest
/// `point`, when `point` lies within `margin` of that way (within
/// `lookMetres`); infinite otherwise. The forward rays' hits on the bus
/// count only where they lie on the car's way.
float MetresAlongWay(const VehicleAIControlHigh& car, const OrvRoadManager& roads,
                     const LaneGeometry& geometry, const glm::vec3& point, float margin,
                     float lookMetres);

/// Whether the bus now or within the foresight covers the car's next route
/// (its way through a crossroad's box) or the start of the lane beyond.
bool OnWayThroughBox(const VehicleAIControlHigh& car, const OrvRoadManager& roads,
                     const LaneGeometry& geometry);

/// Whether the moving bus, within `kBackOffSeconds`, sweeps over where the
/// car stands now (a long bus's nose swinging over a car waiting at its
/// line as the bus turns past it).
bool SweepsOver(const VehicleAIControlHigh& car);
inline constexpr float kBackOffSeconds = 2.0f;

/// Whether a long bus (over `kLongBusMetres`) is in or close to the box of
/// `crossing` and not driving away from it: cars waiting at its lines keep
/// `kSwingRoomMetres` farther back.
bool AboutBox(const OrvRoadManager::OrvRoadCrossing& crossing);
inline constexpr float kLongBusMetres = 8.0f;
inline constexpr float kSwingRoomMetres = 4.0f;
inline constexpr float kAboutBoxMetres = 25.0f;

/// Forgets the step's view (tests that move the bus within a step).
void Forget();

}  // namespace BusAhead
}  // namespace TrafficDetail
