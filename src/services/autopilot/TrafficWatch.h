#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/ObjectPtr.h"
#include "services/autopilot/DrivePath.h"

class CarDynamics;
class OrvLights;
class Vehicle;

/// What the autopilot sees of the traffic around the bus: the light heads
/// whose stop lines the path crosses and the colour they show, and the cars
/// (where they are, which way they go, how fast, how big).
///
/// How it works. A head's stop line is its bus trigger, the box on the road
/// that gives a ticket when the bus's red-light sensor enters it against the
/// box's forward axis while the head shows red. For each head whose box the
/// path crosses that way, the bus is to stand with its sensor short of the
/// box: at red always; at yellow when it can still stop comfortably (the
/// yellow lasts 3 s, so a bus that cannot stop clears the line in time);
/// at green never. Once the sensor is past the line, the head is passed.
///
/// A car is in the bus's way when its body comes within the bus's half
/// width of the path ahead. A car going the bus's way is followed at a gap
/// that grows with speed; one crossing the path is waited for; one coming
/// the other way is passed by keeping to the right as far as that takes
/// (up to `kMostKeepRightMetres`), and waited for when even that is not
/// enough. After a long standoff with cars that wait for the bus as it waits
/// for them, the bus edges past at a walking pace, on the side they leave. Before the bus pulls out
/// of a bay, the lane behind it is checked for cars that would run into it.
class TrafficWatch {
public:
    /// Kept between the red-light sensor and a stop line, metres.
    static constexpr float kStopLineMarginMetres = 1.0f;
    /// A yellow light is stopped for when this deceleration suffices, m/s².
    static constexpr float kYellowStopDecelMps2 = 3.0f;
    /// A head's box counts when the path passes this close to its centre,
    /// beyond half the box's width, metres.
    static constexpr float kLightLateralSlackMetres = 1.0f;
    /// How far ahead heads and cars are looked for, metres.
    static constexpr float kLookMetres = 90.0f;
    /// Gap kept to the car ahead, standing, metres, plus per m/s of speed.
    static constexpr float kCarGapMetres = 3.0f;
    static constexpr float kCarGapSecondsOfSpeed = 1.2f;
    /// Room kept beside a car passing the other way, metres.
    static constexpr float kPassingRoomMetres = 0.3f;
    /// How far right of its path the bus keeps for oncoming cars, metres,
    /// and how far when edging past cars that stand in its way.
    static constexpr float kMostKeepRightMetres = 1.4f;
    static constexpr float kMostEdgePastMetres = 3.5f;
    /// Oncoming cars are kept right for this far ahead, metres.
    static constexpr float kKeepRightAheadMetres = 45.0f;
    /// Pulling out: cars behind closer than this, or reaching the bus within
    /// this many seconds, are let by first.
    static constexpr float kPullOutClearMetres = 12.0f;
    static constexpr float kPullOutClearSeconds = 5.0f;
    static constexpr float kPullOutLookBackMetres = 50.0f;

    /// What the traffic asks of the bus this frame.
    struct Advice {
        /// Where the bus's centre is to stand, metres along the path;
        /// negative when nothing asks for a stand.
        float standS = -1.0f;
        /// The stand is for a light (else for a car).
        bool forLight = false;
        /// How far right of the path to keep, metres (negative: left).
        float keepRightMetres = 0.0f;
        /// Edging past standing cars: keep to a walking pace.
        bool edging = false;
        /// What the stand is for ("a red light", "AICar_3 ahead, going the same way").
        std::string why;
    };

    explicit TrafficWatch(const Vehicle& bus);

    /// Looks the city's light heads and cars up again.
    void FindHeads();
    /// Takes the cars' positions of this frame (their speeds are measured
    /// from one frame to the next). Call once per frame.
    void Observe(float nowSeconds);

    /// The advice for the bus's centre at `s` along `path` going `speedMps`,
    /// `keptRightMetres` right of the path now. With `edgePast` (the bus
    /// has waited long for cars that do not move), standing cars that do not
    /// go the bus's way are edged past on the right rather than waited for.
    Advice Assess(const DrivePath& path, float s, float speedMps, float keptRightMetres,
                  bool edgePast) const;
    /// Whether the bus, standing at `position` facing `heading` (in a bay),
    /// may pull out to its left without cutting in front of a car coming up
    /// behind it in the lane.
    bool ClearToPullOut(const glm::vec2& position, const glm::vec2& heading) const;
    /// Whether no car is within `metres` behind the bus's back (any lane
    /// the bus would back into).
    bool ClearBehind(const glm::vec2& position, const glm::vec2& heading, float metres) const;
    /// A car driving across the path is waited for when it will be in the
    /// way within this many seconds.
    static constexpr float kCrossingLookSeconds = 1.5f;
    /// How far to the left of the bus the lanes it pulls out into reach, metres.
    static constexpr float kPullOutLanesMetres = 6.0f;

    /// The last advice asked for a stand at a light.
    bool HeldByLight() const { return heldByLight_; }

private:
    struct Car {
        ObjectPtr<CarDynamics> car;
        glm::vec2 position{0.0f};
        glm::vec2 heading{0.0f, 1.0f};
        glm::vec2 velocity{0.0f};
        float halfLength = 2.3f;
        float halfWidth = 0.9f;
        bool seen = false;
    };

    float StandForLights(const DrivePath& path, const DrivePath::Stretch& ahead, float s,
                         float speedMps) const;
    /// Whether `car`, driving across the path near `at`, comes within
    /// `room` of it within `kCrossingLookSeconds`.
    bool CrossesSoon(const DrivePath& path, const Car& car, float at, float room) const;
    void AssessCars(const DrivePath& path, const DrivePath::Stretch& ahead, float s, float speedMps,
                    float keptRightMetres, bool edgePast, Advice& advice) const;

    std::vector<ObjectPtr<OrvLights>> heads_;
    std::vector<Car> cars_;
    float lastObserved_ = -1.0f;
    /// From the bus's origin to the front of its red-light sensor, to its
    /// front and back, and half its width, metres.
    float sensorReachMetres_ = 5.0f;
    float frontMetres_ = 6.0f;
    float backMetres_ = -6.0f;
    float halfWidthMetres_ = 1.25f;
    mutable bool heldByLight_ = false;
};
