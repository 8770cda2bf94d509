/*
 * Turns a bay to reach into pedals and steering, one frame per call of `Drive`. A frame either
 * backs the bus up, leaving the path aside, or makes sure of a path, finds the bus's place `s_` on
 * it and hands that to the traffic watch, the steering and the speed planner. Timers tie the
 * frames together: `Drive` counts how long the bus stands for cars or pushes in vain, and `BackUp`
 * acts on those counts in the next frame.
 */
#include "services/autopilot/BusDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "busline/MapCameraControl.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/vehicle/CarDynamics.h"
#include "services/autopilot/PlayerControls.h"
#include "services/autopilot/SpeedPlanner.h"
#include "vehicle/DesktopBindings.h"
#include "vehicle/Vehicle.h"

namespace {
/// A bay counts as another bay when its centre moved this far, metres.
constexpr float kSameBayMetres = 0.5f;
}  // namespace

BusDriver::BusDriver(Vehicle& bus, OrvRoadManager& roads)
    : bus_(&bus),
      planner_(roads),
      steering_(SteeringLaw::Measure(bus)),
      traffic_(bus),
      shape_(AutopilotDetail::BusShape::Of(bus)) {
    dynamics_ =
        bus.carDynamics.Get() ? bus.carDynamics.Get() : bus.GetComponentInChildren<CarDynamics>();
}

glm::vec2 BusDriver::Position() const {
    const glm::vec3 p = bus_->transform().Position();
    return {p.x, p.z};
}

glm::vec2 BusDriver::Heading() const {
    const glm::vec3 f = bus_->transform().Forward();
    const glm::vec2 ground{f.x, f.z};
    const float length = glm::length(ground);
    return length > 1e-4f ? ground / length : glm::vec2(0.0f, 1.0f);
}

// Without dynamics the speed reads zero, so `Standing` is then true.
float BusDriver::SpeedMps() const {
    const CarDynamics* dynamics = dynamics_.Get();
    return dynamics ? dynamics->ForwardSpeed() : 0.0f;
}

float BusDriver::MetresToBay() const {
    // A huge distance instead of zero, so that tests for being near the bay fail when no path
    // leads to a stand.
    if (!path_ || path_->stopAtMetres < 0.0f) return 1e9f;
    return path_->stopAtMetres - s_;
}

void BusDriver::FollowRouteLine(MapCameraControl* map) {
    routeLine_ = map;
    // Makes the path's line version differ from the map's, so the next `EnsurePath` plans by the
    // line instead of keeping the old path.
    routeLineVersion_ = -1;
}

bool BusDriver::EnsureLinePath(const RoutePlanner::Bay& bay, float settle, std::string& error) {
    const MapCameraControl* map = routeLine_.Get();
    const float now = Time::GameTime();
    path_.reset();
    if (!map || !map->LineReady()) {
        error = "the map's route line does not lead from the bus yet";
        return false;
    }
    // A line that could not be followed is tried again only after a second, as planning each frame
    // would give the same answer; a line with a new version is tried at once.
    if (map->lineVersion == failedLineVersion_ && now - failedLineAt_ < kRouteLineRetrySeconds)
        return false;
    path_ = planner_.PlanAlongLine(Position(), Heading(), map->mPoints, bay, settle, error);
    ++plans_;
    bay_ = bay;
    routeLineVersion_ = map->lineVersion;
    if (!path_) {
        failedLineVersion_ = map->lineVersion;
        failedLineAt_ = now;
        return false;
    }
    lineWaitSeconds_ = 0.0f;
    s_ = path_->Project(Position());
    traffic_.FindHeads();
    return true;
}

bool BusDriver::WaitsForRouteLine() {
    if (!routeLine_) return false;
    // Adds a whole frame's time, so call it at most once per frame. The count goes back to zero
    // only when a plan along the line succeeds, so repeated failures share one allowance of 20
    // seconds.
    lineWaitSeconds_ += Time::DeltaTime();
    return lineWaitSeconds_ < kRouteLineWaitSeconds;
}

bool BusDriver::EnsurePath(const RoutePlanner::Bay& bay, std::string& error) {
    const bool sameBay = glm::length(bay.center - bay_.center) < kSameBayMetres;
    const MapCameraControl* map = routeLine_.Get();
    const bool sameLine = !map || map->lineVersion == routeLineVersion_;
    if (path_ && sameBay && sameLine) {
        // Searching only 12 m around the last place keeps `s_` from jumping to another stretch
        // where the path runs close to itself. A fresh path has no last place and is searched
        // whole.
        s_ = path_->Project(Position(), s_, kTrackWindowMetres);
        if (std::fabs(path_->LateralOffset(Position(), s_)) < kStrayMetres) return true;
    }
    // A 12 m bus gets 15.6 m of straight kerb; a 6 m one would get 7.8 m and is raised to 9 m.
    const float settle = std::max(kSettleMinMetres, kSettleShareOfLength * shape_.LengthMetres());
    if (routeLine_) return EnsureLinePath(bay, settle, error);
    path_ = planner_.PlanToBay(Position(), Heading(), bay, settle, error);
    ++plans_;
    bay_ = bay;
    if (!path_) return false;
    s_ = path_->Project(Position());
    traffic_.FindHeads();
    return true;
}

// The same key shifts both ways, so a second tap would undo the first. `reversing_` is the
// driver's own record of the gear, not read from the vehicle, so every shift must go through here.
void BusDriver::ShiftTo(bool reverse, PlayerControls& controls) {
    if (reverse == reversing_) return;
    controls.Tap(DesktopBindings::Key(DesktopBindings::Action::Reverse));
    reversing_ = reverse;
}

// Clears the three timers, or the reason for backing up would still hold when the bus drives
// forward again. Returns true in every case so that `BackUp` can pass the result on.
bool BusDriver::StartBackUp(float metres, bool afresh, PlayerControls& controls) {
    backUpMetresLeft_ = metres;
    backUpAfresh_ = afresh;
    standingAtBaySeconds_ = 0.0f;
    standingForCarsSeconds_ = 0.0f;
    pinnedSeconds_ = 0.0f;
    Halt(controls);
    ShiftTo(true, controls);
    return true;
}

// Decides whether to start while in forward gear, and carries the manoeuvre out while in reverse.
// The reversing half always returns true, so `Drive` gets to its second call only in forward gear.
bool BusDriver::BackUp(PlayerControls& controls) {
    if (!reversing_) {
        if (!path_) return false;
        const float toBay = MetresToBay();
        const bool atBay = Standing() && toBay < SpeedPlanner::kHaltMetres + kOvershootMetres &&
                           toBay > -kBackUpMostMetres;
        standingAtBaySeconds_ = atBay ? standingAtBaySeconds_ + Time::DeltaTime() : 0.0f;
        // Standing 1.2 m past the bay, the bus backs up 1.2 m and keeps its path. At 0.3 m past it
        // is within tolerance, and only the askew timer below can send it back.
        if (atBay && toBay < -kOvershootMetres) return StartBackUp(-toBay, false, controls);
        if (atBay && standingAtBaySeconds_ > kAskewSeconds)
            return StartBackUp(kAskewBackUpMetres, true, controls);
        // Pushing and not moving: caught on something; back off and go again.
        if (pinnedSeconds_ > kPinnedSeconds)
            return StartBackUp(kPinnedBackUpMetres, true, controls);
        // Long nose to nose with cars that wait for the bus as it waits for
        // them: give them room, when nothing stands close behind.
        if (standingForCarsSeconds_ > kGiveWaySeconds &&
            traffic_.ClearBehind(Position(), Heading(), kGiveWayMetres + kClearBehindMetres))
            return StartBackUp(kGiveWayMetres, true, controls);
        return false;
    }
    // Backed up as far as it went, straight back, not by any path; given up
    // when something behind stops it.
    controls.SetSteer(0.0f);
    // The distance is summed from speed and frame time, with no path to measure it on.
    backUpMetresLeft_ -= std::fabs(SpeedMps()) * Time::DeltaTime();
    const bool blocked = std::fabs(SpeedMps()) < kPinnedMps;
    pinnedSeconds_ = blocked ? pinnedSeconds_ + Time::DeltaTime() : 0.0f;
    if (pinnedSeconds_ > kPinnedSeconds) backUpMetresLeft_ = 0.0f;
    if (backUpMetresLeft_ <= SpeedPlanner::kHaltMetres) {
        // Far enough back: stand, then drive forward again (afresh when askew).
        Halt(controls);
        // The shift waits for a full stand; until then each frame brakes and comes back here.
        if (!Standing()) return true;
        ShiftTo(false, controls);
        pinnedSeconds_ = 0.0f;
        if (backUpAfresh_) path_.reset();
        return true;
    }
    // Forward speed is negative in reverse, so its sign is turned to compare with the wanted pace.
    const float wanted = std::min(kBackUpMps, SpeedPlanner::SpeedToStandIn(backUpMetresLeft_));
    const SpeedPlanner::Pedals pedals = SpeedPlanner::PedalsFor(wanted, -SpeedMps());
    controls.SetPedals(pedals.throttle, pedals.brake);
    return true;
}

float BusDriver::SlantMetres() const {
    if (!approach_ || approach_->sideMetres == 0.0f) return 0.0f;
    // The shift grows from nothing 8 m before the stand to the full amount at it. With
    // `sideMetres` 0.5 and 4 m to go, the share is 0.5 and the result -0.25, a quarter metre to
    // the left.
    const float toStand = MetresToBay() + approach_->standOffsetMetres;
    const float share = std::clamp(1.0f - toStand / kSlantMetres, 0.0f, 1.0f);
    return -approach_->sideMetres * share;
}

bool BusDriver::Drive(const RoutePlanner::Bay& bay, PlayerControls& controls, std::string& error) {
    traffic_.Observe(Time::GameTime());
    // A person's first stand by the bay is where it is; then it corrects.
    if (approach_ && path_ && Standing() && std::fabs(MetresToBay()) < kApproachDoneMetres &&
        targetMps_ < SpeedPlanner::kCreepMps)
        approach_.reset();
    // The wheels are taken on by the vehicle's first physics step.
    if (!measured_ && dynamics_ && !dynamics_->Wheels().empty()) {
        steering_ = SteeringLaw(SteeringLaw::Measure(*bus_));
        measured_ = true;
    }
    // While backing up the path waits: the bus is off it on purpose.
    if (reversing_ && BackUp(controls)) return true;
    if (!EnsurePath(bay, error)) {
        Halt(controls);
        // Driving by the map: its line may be being planned anew.
        return WaitsForRouteLine();
    }
    if (BackUp(controls)) return true;
    const float speed = SpeedMps();
    // First remedy for a standoff, after 20 seconds. If the bus still has not moved at 25,
    // `BackUp` makes room instead, provided it is clear behind.
    if (standingForCarsSeconds_ > kStandoffSeconds) edgingPast_ = true;
    const TrafficWatch::Advice advice =
        traffic_.Assess(*path_, s_, speed, path_->LateralOffset(Position(), s_), edgingPast_);
    if (!advice.edging) edgingPast_ = false;
    // Lights are left out, since a long red must not lead to edging past or backing up.
    const bool standingForCars = Standing() && advice.standS >= 0.0f && !advice.forLight &&
                                 advice.standS - s_ < SpeedPlanner::kCreepMetres;
    standingForCarsSeconds_ = standingForCars ? standingForCarsSeconds_ + Time::DeltaTime() : 0.0f;
    const float shiftStep = kKeepRightMps * Time::DeltaTime();
    const float settle = std::max(kSettleMinMetres, kSettleShareOfLength * shape_.LengthMetres());
    const bool byTheKerb = keepsOffTheKerb_ && MetresToBay() < settle + RoutePlanner::kMergeMetres;
    const float keepRight = byTheKerb ? std::min(advice.keepRightMetres, kKeepRightByTheKerbMetres)
                                      : advice.keepRightMetres;
    // Moves towards the wanted shift by at most 0.6 m per second, so a sudden change of advice
    // does not jerk the steering. The slant is added afterwards and is not limited here.
    keepRightMetres_ =
        std::clamp(keepRight, keepRightMetres_ - shiftStep, keepRightMetres_ + shiftStep);
    const float wheel = steering_.WheelShare(*path_, Position(), Heading(), speed, s_,
                                             keepRightMetres_ + SlantMetres());
    controls.SetSteer(steering_.AxisFor(wheel, speed));
    // The nearer stand wins, and a negative one means none: with the bay at 120 m, an offset of 1
    // m and a light at 95 m, the bus stands at 95, and at 121 once the light clears.
    float stand = path_->stopAtMetres;
    if (approach_ && stand >= 0.0f) stand += approach_->standOffsetMetres;
    trafficStandS_ = advice.standS;
    trafficWhy_ = advice.why;
    if (trafficStandS_ >= 0.0f && (stand < 0.0f || trafficStandS_ < stand)) stand = trafficStandS_;
    standS_ = stand;
    // The later case overrides the earlier, so edging past at 1.5 m/s wins over passing at 5.
    float cap = cruiseMps_;
    if (advice.keepRightMetres > kKeepRightSlowMetres) cap = kPassingMps;
    if (advice.edging) cap = kEdgePastMps;
    targetMps_ = SpeedPlanner::TargetSpeed(*path_, s_, stand, cap);
    const SpeedPlanner::Pedals pedals = SpeedPlanner::PedalsFor(targetMps_, speed);
    controls.SetPedals(pedals.throttle, pedals.brake);
    // Only time on the throttle counts; a frame of braking or coasting starts the count again, so
    // waiting at a light is not taken for being caught.
    const bool pinned = pedals.throttle && std::fabs(speed) < kPinnedMps;
    pinnedSeconds_ = pinned ? pinnedSeconds_ + Time::DeltaTime() : 0.0f;
    return true;
}

std::string BusDriver::Describe() const {
    if (!path_) return "no path";
    char text[640];
    const glm::vec2 at = Position();
    char standing[48] = "";
    if (standingForCarsSeconds_ > 1.0f)
        std::snprintf(standing, sizeof standing, ", standing for cars %.0f s",
                      static_cast<double>(standingForCarsSeconds_));
    std::snprintf(text, sizeof text,
                  "at (%.1f, %.1f), %.1f of %.1f m along the path, %.1f m off it, %.1f m to the "
                  "bay, going %.1f m/s for %.1f m/s, keeping %.1f m right%s%s%s%s%s",
                  at.x, at.y, s_, path_->Length(), path_->LateralOffset(at, s_), MetresToBay(),
                  SpeedMps(), targetMps_, keepRightMetres_, standing,
                  edgingPast_ ? ", edging past" : "", reversing_ ? ", backing up" : "",
                  trafficStandS_ >= 0.0f ? ", standing for " : "",
                  trafficStandS_ >= 0.0f ? trafficWhy_.c_str() : "");
    return text;
}

// Leaves the gear alone, so a bus halted in reverse stays in reverse until `ShiftTo`.
void BusDriver::Halt(PlayerControls& controls) const {
    controls.SetPedals(false, true);
    controls.SetSteer(0.0f);
}
