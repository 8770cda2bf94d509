/*
 * Turns the game's status and the bus's state into one frame of pedal, steering and key input per
 * call. NextFrame switches on the status, and only a running level reaches Drive, which works
 * through legs_ in order: leg_ picks the current one and s_ is the distance covered along it.
 * Drive hands the leg to DriveForward or BackUp, which set controls_, and NextFrame takes the
 * frame from controls_ at the end. Gear changes and leg changes both wait until the bus stands.
 */
#include "services/autopilot/LevelDriver.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/vehicle/CarDynamics.h"
#include "services/autopilot/SpeedPlanner.h"
#include "vehicle/Vehicle.h"

namespace {

using Status = GameController::status;

/// The leg's points with a vertex every `spacing` metres between them.
DrivePath Densified(const std::vector<glm::vec2>& points, float spacing) {
    DrivePath path;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec2 a = points[i];
        const glm::vec2 b = points[i + 1];
        // Rounding up makes the spacing an upper limit: 2.5 m at 1 m spacing gives 3 steps of
        // about 0.83 m. Two equal points still count as one step.
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(a, b) / spacing)));
        for (int k = 0; k < steps; ++k)
            path.Add(a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps)));
    }
    // The loop adds only the start of each segment, so the final point is added here. A leg of one
    // point gets just this one.
    if (!points.empty()) path.Add(points.back());
    return path;
}

}  // namespace

LevelDriver::LevelDriver(Vehicle& bus, const LevelCourse::Course& course)
    : bus_(&bus), steering_(SteeringLaw::Measure(bus)), traffic_(bus) {
    dynamics_ =
        bus.carDynamics.Get() ? bus.carDynamics.Get() : bus.GetComponentInChildren<CarDynamics>();
    for (const LevelCourse::Leg& leg : course.route) {
        Leg made;
        made.path = Densified(leg.points, kVertexMetres);
        // DriveForward takes this as its default stand, so the bus brakes for the end of its leg
        // even with no traffic.
        made.path.stopAtMetres = made.path.Length();
        made.reverse = leg.reverse;
        legs_.push_back(std::move(made));
    }
    traffic_.FindHeads();
}

glm::vec2 LevelDriver::Position() const {
    const glm::vec3 p = bus_->transform().Position();
    return {p.x, p.z};
}

glm::vec2 LevelDriver::Heading() const {
    const glm::vec3 f = bus_->transform().Forward();
    const glm::vec2 ground{f.x, f.z};
    const float length = glm::length(ground);
    // A bus pointing almost straight up or down has no usable ground direction, so +z stands in
    // rather than dividing by a length near zero.
    return length > 1e-4f ? ground / length : glm::vec2(0.0f, 1.0f);
}

float LevelDriver::SpeedMps() const {
    const CarDynamics* dynamics = dynamics_.Get();
    return dynamics ? dynamics->ForwardSpeed() : 0.0f;
}

InputFrame LevelDriver::NextFrame() {
    const GameController* game = GameController::GetInstance();
    if (!game || !bus_) {
        failure_ = "the game or its bus is gone";
        return controls_.NextFrame();
    }
    switch (game->getStatus()) {
        case Status::START:
            // The first throttle press starts the level.
            controls_.SetPedals(true, false);
            break;
        case Status::RUNNING:
            Drive();
            break;
        case Status::ONPOSITION:
        case Status::PAUSE:
            controls_.SetPedals(false, true);
            controls_.SetSteer(0.0f);
            break;
        case Status::WON:
            won_ = true;
            controls_.SetPedals(false, true);
            break;
        case Status::LOST:
            failure_ = "the level was lost";
            break;
        case Status::LOST_TIME_ELAPSED:
            failure_ = "the time ran out";
            break;
        case Status::LOST_COLLISION: {
            const GameObject* hit =
                bus_->obstacles.empty() ? nullptr : bus_->obstacles.back().Get();
            failure_ = std::string("the bus hit ") + (hit ? hit->name : "something");
            break;
        }
    }
    return controls_.NextFrame();
}

void LevelDriver::Drive() {
    // Observed before the early returns below, so the watch also sees the frames spent shifting or
    // parked.
    traffic_.Observe(Time::GameTime());
    // Replaces the constructor's measurement once, on the first running frame where the dynamics
    // list their wheels.
    if (!measured_ && dynamics_ && !dynamics_->Wheels().empty()) {
        steering_ = SteeringLaw(SteeringLaw::Measure(*bus_));
        measured_ = true;
    }
    if (leg_ >= legs_.size()) {
        // Parked: the bay takes a few seconds to be sure.
        controls_.SetPedals(false, true);
        controls_.SetSteer(0.0f);
        return;
    }
    const Leg& leg = legs_[leg_];
    if (leg.reverse != reversing_) {
        // Shift only once standing, as a driver does.
        controls_.SetPedals(false, true);
        if (std::fabs(SpeedMps()) < kStandingMps && controls_.Idle()) {
            controls_.Tap(KeyCode::R);
            // Flipped together with the tap, so R is pressed once per change of direction. It
            // starts false, so a course that opens with a reversing leg shifts first.
            reversing_ = leg.reverse;
        }
        return;
    }
    s_ = leg.path.Project(Position(), s_, kTrackWindowMetres);
    const float speed = SpeedMps();
    // Both tests must hold: 0.5 m before the end at 0.03 m/s finishes the leg, while rolling
    // through the same spot at 1 m/s does not.
    if (leg.path.Length() - s_ < kLegEndMetres && std::fabs(speed) < kStandingMps) {
        NextLeg();
        return;
    }
    if (leg.reverse) {
        BackUp(leg, speed);
    } else {
        DriveForward(leg, speed);
    }
}

void LevelDriver::DriveForward(const Leg& leg, float speed) {
    const TrafficWatch::Advice advice =
        traffic_.Assess(leg.path, s_, speed, leg.path.LateralOffset(Position(), s_), false);
    float stand = leg.path.stopAtMetres;
    // The nearer stand wins: a leg end at 40 m and advice at 25 m give 25. A negative standS means
    // there is nothing to stand for.
    if (advice.standS >= 0.0f && advice.standS < stand) stand = advice.standS;
    const bool forLight = advice.standS >= 0.0f && advice.forLight;
    // Counts only the change from not held to held, so a light that holds the bus for 200 frames
    // running adds one.
    if (forLight && !heldByLight_) ++lightStands_;
    heldByLight_ = forLight;
    const float wheel = steering_.WheelShare(leg.path, Position(), Heading(), speed, s_);
    controls_.SetSteer(steering_.AxisFor(wheel, speed));
    const float target = SpeedPlanner::TargetSpeed(leg.path, s_, stand, kCruiseMps);
    const SpeedPlanner::Pedals pedals = SpeedPlanner::PedalsFor(target, speed);
    controls_.SetPedals(pedals.throttle, pedals.brake);
}

void LevelDriver::BackUp(const Leg& leg, float speed) {
    // The reversing legs run straight back along the way the bus came.
    controls_.SetSteer(0.0f);
    // Clamped so that a bus past the end has 0 m left, not a negative distance.
    const float left = std::max(0.0f, leg.path.Length() - s_);
    const float target = std::min(kReverseMps, SpeedPlanner::SpeedToStandIn(left));
    // Forward speed is negative while backing, so it is negated to compare with the positive
    // target: -1.0 is passed as 1.0. Within the halt distance the target drops to zero.
    const SpeedPlanner::Pedals pedals =
        SpeedPlanner::PedalsFor(left < SpeedPlanner::kHaltMetres ? 0.0f : target, -speed);
    controls_.SetPedals(pedals.throttle, pedals.brake);
}

void LevelDriver::NextLeg() {
    leg_ += 1;
    // s_ is measured along the current leg, and the next Project searches around it, so it must
    // restart with each leg.
    s_ = 0.0f;
}
