#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/ObjectPtr.h"
#include "services/autopilot/DrivePath.h"
#include "services/autopilot/RoutePlanner.h"
#include "services/autopilot/SpeedPlanner.h"
#include "services/autopilot/SteeringLaw.h"
#include "services/autopilot/TrafficWatch.h"
#include "services/autopilot/detail/BusShape.h"

class CarDynamics;
class MapCameraControl;
class OrvRoadManager;
class PlayerControls;
class Vehicle;

/// Drives the bus along the roads into a bay with the pedals and the
/// steering, as a keyboard player does.
///
/// How it works. Given a bay, it plans a path there (`RoutePlanner`) and
/// plans again when the bay changes or the bus has strayed from the path.
/// Every frame it finds how far along the path the bus is, steers by pure
/// pursuit, asks the traffic watch where it must stand for lights and cars,
/// and picks the pedals for the speed the path allows (`SpeedPlanner`). A
/// bus that came to a stand just past its bay shifts into reverse (the R
/// key) and backs up into it.
///
/// A person's approach (`Approach`) moves the first stand along the bay
/// (braking late or early) and off its line (coming in at a slant); once
/// the bus has stood by the bay the approach is done and the driver
/// corrects as above.
class BusDriver {
public:
    /// The bus has strayed from its path when this far off it, metres.
    static constexpr float kStrayMetres = 3.5f;
    /// How far the bus's place on the path is looked for around the last, metres.
    static constexpr float kTrackWindowMetres = 12.0f;
    /// Straight kerb before a bay, as a share of the bus's length, and at least, metres.
    static constexpr float kSettleShareOfLength = 1.3f;
    static constexpr float kSettleMinMetres = 9.0f;
    /// How fast the bus moves over to keep right, m per s.
    static constexpr float kKeepRightMps = 0.6f;
    /// Standing this long for cars that do not move, the bus edges past
    /// them at this pace, seconds and m/s.
    static constexpr float kStandoffSeconds = 20.0f;
    static constexpr float kEdgePastMps = 1.5f;
    /// Keeping right more than this for an oncoming car, the bus passes it
    /// at this pace, metres and m/s.
    static constexpr float kKeepRightSlowMetres = 0.2f;
    /// On the way into a bay the path already runs along the kerb: a driver
    /// who keeps off the kerb (`SetKeepsOffTheKerb`) keeps at most this much
    /// further right there, the wheels short of the pavement, metres.
    static constexpr float kKeepRightByTheKerbMetres = 0.8f;
    static constexpr float kPassingMps = 5.0f;
    /// The bus stands when slower than this, m/s.
    static constexpr float kStandingMps = 0.05f;
    /// A bus standing this far past its bay backs up into it, at this pace,
    /// when it is no further past than the last, metres and m/s.
    static constexpr float kOvershootMetres = 0.4f;
    static constexpr float kBackUpMostMetres = 15.0f;
    static constexpr float kBackUpMps = 0.8f;
    /// A bus standing at its bay for this long without the bay taking it
    /// (standing askew) backs up this far and comes again, seconds, metres.
    static constexpr float kAskewSeconds = 2.0f;
    static constexpr float kAskewBackUpMetres = 12.0f;
    /// A bus on the throttle slower than this for this long is caught on
    /// something (a car pressed against it); it backs up this far, m/s,
    /// seconds, metres.
    static constexpr float kPinnedMps = 0.1f;
    static constexpr float kPinnedSeconds = 4.0f;
    static constexpr float kPinnedBackUpMetres = 5.0f;
    /// Standing this long for cars (a standoff edging past did not end),
    /// the bus backs up this far to give them room, when this much more is
    /// clear behind it; seconds, metres.
    static constexpr float kGiveWaySeconds = 25.0f;
    static constexpr float kGiveWayMetres = 5.0f;
    static constexpr float kClearBehindMetres = 4.0f;
    /// A slanted approach turns off the bay's line over this many metres
    /// before the stand.
    static constexpr float kSlantMetres = 8.0f;
    /// The approach is over once the bus stands this close to its bay, metres.
    static constexpr float kApproachDoneMetres = 8.0f;

    /// Where a person's first stand at the next bay falls.
    struct Approach {
        /// Along the bay from the careful stand (positive: past it), metres.
        float standOffsetMetres = 0.0f;
        /// Off the bay's line, positive away from the kerb (left), metres.
        float sideMetres = 0.0f;
    };

    BusDriver(Vehicle& bus, OrvRoadManager& roads);

    /// One frame of driving towards `bay`: sets the pedals and the steering
    /// on `controls`. False, with `error` set, when no path leads there.
    bool Drive(const RoutePlanner::Bay& bay, PlayerControls& controls, std::string& error);
    /// Brakes to a stand and holds the steering straight.
    void Halt(PlayerControls& controls) const;
    /// Forgets the path (the next drive plans afresh).
    void Forget() { path_.reset(); }
    /// The next bay is approached so (until the bus stands by it).
    void SetApproach(const Approach& approach) { approach_ = approach; }
    /// The speed kept on the open road, m/s.
    void SetCruiseMps(float mps) { cruiseMps_ = mps; }
    /// Keeping right for oncoming cars on the way into a bay stops short of
    /// the kerb (a person's way; the careful driver's lets the twin rear
    /// wheels brush it).
    void SetKeepsOffTheKerb(bool keeps) { keepsOffTheKerb_ = keeps; }

    float SpeedMps() const;
    bool Standing() const { return std::fabs(SpeedMps()) < kStandingMps; }
    /// Metres from the bus's centre to the bay along the path (negative past it).
    float MetresToBay() const;
    /// The lane behind is clear for pulling out of a bay.
    bool ClearToPullOut() const { return traffic_.ClearToPullOut(Position(), Heading()); }
    /// The bus is backing up into its bay.
    bool Reversing() const { return reversing_; }
    /// Driving by the route line, the driver waits at most this long for the
    /// map to lay a line it can follow, seconds; a way it could not follow
    /// is tried again this often meanwhile.
    static constexpr float kRouteLineWaitSeconds = 20.0f;
    static constexpr float kRouteLineRetrySeconds = 1.0f;
    /// The bus is waiting at a light.
    bool HeldByLight() const { return traffic_.HeldByLight(); }
    /// What the driver is doing, for reports of a stuck run.
    std::string Describe() const;
    /// Times a path was planned.
    int Plans() const { return plans_; }
    /// Drives by the map's route line from now on (null: by the driver's own
    /// path search): the way to each bay keeps to the lanes the line runs
    /// along, and is planned again whenever the map lays the line anew.
    void FollowRouteLine(MapCameraControl* map);
    const std::optional<DrivePath>& Path() const { return path_; }
    TrafficWatch& Traffic() { return traffic_; }

private:
    glm::vec2 Position() const;
    glm::vec2 Heading() const;
    bool EnsurePath(const RoutePlanner::Bay& bay, std::string& error);
    /// The way by the route line (`EnsurePath` driving by the map).
    bool EnsureLinePath(const RoutePlanner::Bay& bay, float settle, std::string& error);
    /// Driving by the route line and still willing to wait for one.
    bool WaitsForRouteLine();
    /// Backs up when the bus stands past its bay or askew in it, or is caught
    /// on something; true while it does.
    bool BackUp(PlayerControls& controls);
    bool StartBackUp(float metres, bool afresh, PlayerControls& controls);
    void ShiftTo(bool reverse, PlayerControls& controls);
    /// The approach's shift off the path here, metres to the right.
    float SlantMetres() const;

    ObjectPtr<Vehicle> bus_;
    ObjectPtr<CarDynamics> dynamics_;
    RoutePlanner planner_;
    SteeringLaw steering_;
    TrafficWatch traffic_;
    AutopilotDetail::BusShape shape_;
    std::optional<DrivePath> path_;
    RoutePlanner::Bay bay_;
    float s_ = 0.0f;
    /// The wanted speed and the stand of the last frame (negative: none).
    float targetMps_ = 0.0f;
    float standS_ = -1.0f;
    float trafficStandS_ = -1.0f;
    std::string trafficWhy_;
    /// How far right of the path the bus keeps now, metres.
    float keepRightMetres_ = 0.0f;
    /// How long the bus has stood for cars, seconds; whether it edges past
    /// them now (until no standing car needs it).
    float standingForCarsSeconds_ = 0.0f;
    bool edgingPast_ = false;
    int plans_ = 0;
    ObjectPtr<MapCameraControl> routeLine_;
    /// The route line's version the path was planned from, the one last
    /// found unfollowable and when, and how long the driver has waited.
    int routeLineVersion_ = -1;
    int failedLineVersion_ = -1;
    float failedLineAt_ = -1e9f;
    float lineWaitSeconds_ = 0.0f;
    bool reversing_ = false;
    bool measured_ = false;
    /// Backing up: this much further, and plan afresh then, metres.
    float backUpMetresLeft_ = 0.0f;
    bool backUpAfresh_ = false;
    /// How long the bus has stood at its bay, and pushed without moving, seconds.
    float standingAtBaySeconds_ = 0.0f;
    float pinnedSeconds_ = 0.0f;
    std::optional<Approach> approach_;
    float cruiseMps_ = SpeedPlanner::kCruiseMps;
    bool keepsOffTheKerb_ = false;
};
