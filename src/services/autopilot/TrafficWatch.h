#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/ObjectPtr.h"

class DrivePath;
class OrvLights;
class Vehicle;

/// What the autopilot sees of the traffic ahead: the light heads whose stop
/// lines the path crosses and the colour they show, and the cars on the
/// path ahead.
///
/// How it works. A head's stop line is its bus trigger, the box on the road
/// that gives a ticket when the bus's red-light sensor enters it against the
/// box's forward axis while the head shows red. For each head whose box the
/// path crosses that way, the bus is to stand with its sensor short of the
/// box: at red always; at yellow when it can still stop comfortably (the
/// yellow lasts 3 s, so a bus that cannot stop clears the line in time);
/// at green never. Once the sensor is past the line, the head is passed.
/// A car whose body overlaps the bus's lane ahead asks for a stand one safe
/// gap behind it.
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
    static constexpr float kCarGapMetres = 3.5f;
    static constexpr float kCarGapSecondsOfSpeed = 1.2f;
    /// Half the width of a lane's traffic counted as in the bus's way, metres.
    static constexpr float kInTheWayMetres = 2.2f;

    explicit TrafficWatch(const Vehicle& bus);

    /// Looks the city's light heads up again (after the scene changed).
    void FindHeads();

    /// The nearest place ahead where the bus's centre is to stand for a light
    /// or a car, metres along `path` (the bus's centre at `s`, going
    /// `speedMps`); negative when nothing asks for a stand.
    float StandFor(const DrivePath& path, float s, float speedMps) const;

    /// The last stand asked for was for a red or yellow light.
    bool HeldByLight() const { return heldByLight_; }

private:
    float StandForLights(const DrivePath& path, float s, float speedMps) const;
    float StandForCars(const DrivePath& path, float s, float speedMps) const;

    std::vector<ObjectPtr<OrvLights>> heads_;
    /// From the bus's origin to the front of its red-light sensor, metres.
    float sensorReachMetres_ = 5.0f;
    /// From the bus's origin to its front, metres.
    float frontMetres_ = 6.0f;
    mutable bool heldByLight_ = false;
};
