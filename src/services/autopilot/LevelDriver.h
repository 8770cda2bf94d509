#pragma once
#include <string>
#include <vector>

#include "platform/runtime/ObjectPtr.h"
#include "scenes/LevelCourse.h"
#include "services/autopilot/DrivePath.h"
#include "services/autopilot/InputFrame.h"
#include "services/autopilot/PlayerControls.h"
#include "services/autopilot/SteeringLaw.h"
#include "services/autopilot/TrafficWatch.h"

class CarDynamics;
class Vehicle;

/// Plays a level of the level mode as a player at the desktop controls
/// would: the throttle starts it, the course's route is driven leg by leg
/// through the gates, and the last leg ends with the bus standing in the
/// parking bay until the level is won.
///
/// How it works. Each leg of the course's route becomes a path (a vertex
/// every metre). A forward leg is steered by the autopilot's steering law
/// and driven at the speed the speed planner gives for its curves and for
/// a stand at its end, standing for red lights and cars where the traffic
/// watch says; a reversing leg (R shifts into reverse and back) is backed
/// straight along at a walking pace. A leg is done once the bus stands at
/// its end. It reads the game controller's status and fails on a lost
/// level, naming why.
class LevelDriver {
public:
    /// Top speed through a course, m/s (about 22 km/h), and backing up.
    static constexpr float kCruiseMps = 6.0f;
    static constexpr float kReverseMps = 1.2f;
    /// Spacing of the path's vertices, metres.
    static constexpr float kVertexMetres = 1.0f;
    /// A leg's end counts as reached this close, metres.
    static constexpr float kLegEndMetres = 0.6f;
    /// The bus stands when slower than this, m/s.
    static constexpr float kStandingMps = 0.05f;
    /// Where the bus's place on a leg is looked for around the last, metres.
    static constexpr float kTrackWindowMetres = 12.0f;

    LevelDriver(Vehicle& bus, const LevelCourse::Course& course);

    /// The player's inputs for the next frame. Call between frames.
    InputFrame NextFrame();
    bool Won() const { return won_; }
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    /// Red lights the traffic watch held the bus for.
    int LightStands() const { return lightStands_; }

private:
    struct Leg {
        DrivePath path;
        bool reverse = false;
    };
    void Drive();
    void DriveForward(const Leg& leg, float speed);
    void BackUp(const Leg& leg, float speed);
    void NextLeg();
    glm::vec2 Position() const;
    glm::vec2 Heading() const;
    float SpeedMps() const;

    ObjectPtr<Vehicle> bus_;
    ObjectPtr<CarDynamics> dynamics_;
    std::vector<Leg> legs_;
    std::size_t leg_ = 0;
    float s_ = 0.0f;
    bool reversing_ = false;
    bool measured_ = false;
    bool won_ = false;
    bool heldByLight_ = false;
    int lightStands_ = 0;
    std::string failure_;
    SteeringLaw steering_;
    TrafficWatch traffic_;
    PlayerControls controls_;
};
