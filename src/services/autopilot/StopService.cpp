/*
 * Runs one stop as a state machine stepped once a frame: Begin sets the first step, and each Serve
 * call does at most one step's work and may move on through To, which also restarts the step's
 * clock. Decisions are read fresh from the bus's doors, sensors, passenger counters and
 * suspension, while the actions go out as key taps and pedals through PlayerControls. No step runs
 * until earlier taps have finished. The path can loop back: a sale returns to the passengers, a
 * stop that does not end returns to Prepare, and a bus out of its bay waits for the caller to
 * drive it in and call Resume.
 */
#include "services/autopilot/StopService.h"

#include "busline/BusNPC.h"
#include "busline/BusStop.h"
#include "busline/UIBusPanel.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/vehicle/CarDynamics.h"
#include "services/autopilot/BusDriver.h"
#include "services/autopilot/PlayerControls.h"
#include "services/autopilot/SpeedPlanner.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/DesktopBindings.h"
#include "vehicle/Vehicle.h"

namespace {

// Also the upper bound for the door loops: a bus with five doors has only its first four worked by
// key.
constexpr int kDoorKeyCount = 4;

/// The player's door keys, front door first.
KeyCode DoorKey(int door) {
    constexpr DesktopBindings::Action kDoors[kDoorKeyCount] = {
        DesktopBindings::Action::Door1, DesktopBindings::Action::Door2,
        DesktopBindings::Action::Door3, DesktopBindings::Action::Door4};
    // Unchecked index: door must be 0 to 3, which the callers ensure by capping their loops at
    // kDoorKeyCount.
    return DesktopBindings::Key(kDoors[door]);
}

// The flags choose which traits count, and one match is enough; with both flags false nobody
// matches.
bool Kind(const BusNPC& npc, bool old, bool wheelchair) {
    return (old && npc.isOld) || (wheelchair && npc.isOnWheel);
}

}  // namespace

StopService::StopService(Vehicle& bus, UICash& desk, UIBusPanel* panel)
    : bus_(&bus), panel_(panel), desk_(desk) {}

// Restarts the clock even when the step stays the same. Arrive and Recheck rely on this to start
// their wait over.
void StopService::To(Step step, float nowSeconds) {
    step_ = step;
    stepSince_ = nowSeconds;
}

void StopService::Begin(BusStop& stop, float nowSeconds, const HumanHabits::Stop& quirks) {
    stop_ = &stop;
    kneel_ = platform_ = false;
    quirks_ = quirks;
    // Signed distance: negative means backwards, and zero skips the Nudge step.
    nudgeLeft_ = quirks.nudgeMetres;
    reversed_ = closedEarly_ = reopened_ = false;
    To(Step::Arrive, nowSeconds);
}

bool StopService::NeedsBay() const {
    const bool beforeTheDoors = step_ == Step::Arrive || step_ == Step::Prepare ||
                                step_ == Step::Kneel || step_ == Step::OpenDoors;
    // Out of every sensor of the bay counts too: at the terminal the bus
    // stays "at the stop" once it has been in the bay.
    const bool outOfBay =
        bus_->triggersActive < 2 && (bus_->_servingStop || bus_->triggersActive == 0);
    // With one sensor active, the bus is out of the bay only if it is already serving the stop;
    // with none it is out either way, and with two it is in. A kneeling or still moving suspension
    // also gives false, so the bus is not sent driving until it is up again.
    return beforeTheDoors && outOfBay && bus_->buttonPressed == 0 && !bus_->_down &&
           bus_->sDir == Vehicle::SuspensionDir::NONE;
}

bool StopService::Serving(const BusStop& stop) const {
    return stop_.Get() == &stop && step_ != Step::Done;
}

// Only the step and its clock start over. The quirks, the nudge still left and the flags for what
// was already done carry on, so a second approach does not repeat them.
void StopService::Resume(float nowSeconds) {
    To(Step::Arrive, nowSeconds);
}

bool StopService::PassengerWaits(bool old, bool wheelchair) const {
    const BusStop* stop = stop_.Get();
    if (!stop) return false;
    for (const ObjectPtr<BusNPC>& npc : stop->npcs) {
        if (npc && npc->IsInUse && !npc->isInBus && Kind(*npc, old, wheelchair)) return true;
    }
    return false;
}

// Riders are found as children of the bus object, not through the stop's list, so people who
// boarded at earlier stops count too.
bool StopService::PassengerRides(bool old, bool wheelchair) const {
    for (const BusNPC* rider : bus_->GetComponentsInChildren<BusNPC>()) {
        if (Kind(*rider, old, wheelchair)) return true;
    }
    return false;
}

bool StopService::PlatformOut() const {
    for (const ObjectPtr<BusDoorPoint>& door : bus_->doors) {
        if (door && door->isForWheel && door->isPlatformOpen) return true;
    }
    return false;
}

bool StopService::NobodyWalks() const {
    return bus_->_currentPassangersEntering == 0 && bus_->_currentPassangersExiting == 0;
}

// Asked in addition to NobodyWalks: the counters tell of people passing the doors, this flag of
// each rider still on the way in.
bool StopService::RidersSeated() const {
    for (const BusNPC* rider : bus_->GetComponentsInChildren<BusNPC>()) {
        if (rider->IsEntering) return false;
    }
    return true;
}

bool StopService::StopEnded() const {
    const UIBusPanel* panel = panel_.Get();
    // Without a panel the bus's own state decides instead.
    return panel ? !panel->IsOpen() : !bus_->onBusStop();
}

bool StopService::AnyDoorOpen() const {
    for (const ObjectPtr<BusDoorPoint>& door : bus_->doors) {
        if (door && door->isOpen) return true;
    }
    return false;
}

bool StopService::MayDrive() const {
    const CarDynamics* dynamics = bus_->carDynamics.Get();
    // A bus without dynamics has no controller mode to wait for and counts as mobile.
    const bool mobile = !dynamics || dynamics->controller == CarDynamics::ControllerMode::Mobile;
    return mobile && !bus_->goBreak && !bus_->_down && bus_->sDir == Vehicle::SuspensionDir::NONE;
}

// The same keys undo these actions in CloseUp, so each is tapped only when its state is not yet
// reached. That matters when AwaitEnd comes back here for another round. With kneelAfterDoors,
// kneel_ is still worked out here but the tap waits for OpenDoors.
void StopService::Prepare(PlayerControls& controls) {
    kneel_ = bus_->canBeLowered && (PassengerWaits(true, false) || PassengerRides(true, false));
    platform_ = bus_->platform && (PassengerWaits(false, true) || PassengerRides(false, true));
    if (kneel_ && !bus_->_down && !quirks_.kneelAfterDoors)
        controls.Tap(DesktopBindings::Key(DesktopBindings::Action::Kneel));
    if (platform_ && !PlatformOut())
        controls.Tap(DesktopBindings::Key(DesktopBindings::Action::Platform));
}

void StopService::OpenDoors(PlayerControls& controls) {
    const int doors = std::min(static_cast<int>(bus_->doors.size()), kDoorKeyCount);
    for (int i = 0; i < doors; ++i) {
        const BusDoorPoint* door = bus_->doors[static_cast<std::size_t>(i)].Get();
        if (door && !door->isOpen) controls.Tap(DoorKey(i));
    }
}

void StopService::CloseDoors(PlayerControls& controls) {
    const int doors = std::min(static_cast<int>(bus_->doors.size()), kDoorKeyCount);
    for (int i = 0; i < doors; ++i) {
        const BusDoorPoint* door = bus_->doors[static_cast<std::size_t>(i)].Get();
        if (door && door->isOpen) controls.Tap(DoorKey(i));
    }
}

void StopService::CloseUp(PlayerControls& controls) {
    CloseDoors(controls);
    if (PlatformOut()) controls.Tap(DesktopBindings::Key(DesktopBindings::Action::Platform));
    if (bus_->_down) controls.Tap(DesktopBindings::Key(DesktopBindings::Action::Kneel));
}

bool StopService::Nudge(PlayerControls& controls, float inStep) {
    // Held already (a door key pressed while rolling in worked), or stuck
    // against something: no nudge.
    if (bus_->stopHold || inStep > kNudgeMostSeconds) nudgeLeft_ = 0.0f;
    const bool back = nudgeLeft_ < 0.0f;
    const CarDynamics* dynamics = bus_->carDynamics.Get();
    const float speed = dynamics ? std::fabs(dynamics->ForwardSpeed()) : 0.0f;
    // One tap selects reverse, and the frame ends there. Serve then waits for the key to finish
    // before any distance is counted.
    if (back && !reversed_) {
        controls.Tap(DesktopBindings::Key(DesktopBindings::Action::Reverse));
        reversed_ = true;
        return false;
    }
    const float left = std::fabs(nudgeLeft_) - speed * Time::DeltaTime();
    // The sign is kept so that the next frame still knows the direction.
    nudgeLeft_ = back ? -std::max(left, 0.0f) : std::max(left, 0.0f);
    const float wanted = std::min(kNudgeMps, SpeedPlanner::SpeedToStandIn(std::max(left, 0.0f)));
    const SpeedPlanner::Pedals pedals = SpeedPlanner::PedalsFor(wanted, speed);
    controls.SetPedals(pedals.throttle, pedals.brake);
    // Both must hold: a bus that has covered the distance but still rolls is not finished.
    if (left > SpeedPlanner::kHaltMetres || speed > BusDriver::kStandingMps) return false;
    controls.SetPedals(false, true);
    nudgeLeft_ = 0.0f;
    // Tests reversed_ and not the sign of nudgeLeft_, which may have been zeroed above; otherwise
    // a backward nudge cut short would leave the bus in reverse.
    if (reversed_) controls.Tap(DesktopBindings::Key(DesktopBindings::Action::Reverse));
    reversed_ = false;
    return true;
}

void StopService::Passengers(PlayerControls& controls, float now, float inStep) {
    // The sale is looked at first, so an open desk is served before the doors can be closed early
    // or the step ends.
    if (desk_.SaleOpen()) {
        desk_.Begin(now);
        To(Step::Sale, now);
    } else if (quirks_.closeBeforeBoardingEnds && !closedEarly_ &&
               inStep >= kCloseEarlyAfterSeconds && bus_->_currentPassangersEntering > 0) {
        // Too soon: somebody is still getting on. Opened again after a while.
        CloseDoors(controls);
        // Once per stop; without this the step would close the doors again after each reopening.
        closedEarly_ = true;
        To(Step::Reopen, now);
    } else if (inStep >= kAlightDecisionSeconds && NobodyWalks()) {
        // Coming back from Sale, Reopen or Settle restarts the step's clock, so the full 2.5 s
        // must pass again before this is reached.
        To(Step::Settle, now);
    }
}

// Runs in two passes through Recheck: the first taps the door key, the second sees what the tap
// did and closes up again if a door opened.
void StopService::AfterCloseUp(PlayerControls& controls, float now, float inStep) {
    if (!reopened_) {
        // The door key once more, the stop done or not.
        if (!Reacted(inStep)) return;
        controls.Tap(DoorKey(0));
        reopened_ = true;
        To(Step::Recheck, now);
        return;
    }
    if (!Reacted(inStep)) return;
    if (AnyDoorOpen()) {
        CloseUp(controls);
        To(Step::AwaitEnd, now);
        return;
    }
    To(StopEnded() ? Step::Leave : Step::AwaitEnd, now);
}

bool StopService::Serve(PlayerControls& controls, bool standing, float now) {
    // Brake and straight wheels hold the bus in each step but Nudge, which sets its own pedals.
    if (step_ != Step::Nudge) {
        controls.SetPedals(false, true);
        controls.SetSteer(0.0f);
    }
    // The step's clock runs on while keys are being tapped, so that time counts towards the waits
    // below.
    if (!controls.Idle()) return false;
    const float inStep = now - stepSince_;
    switch (step_) {
        case Step::Arrive:
            // Any movement starts the wait again, so the bus must stand for 0.4 s without a break.
            // After a nudge this comes round once more, now with nudgeLeft_ at zero, and leads to
            // Prepare.
            if (!standing)
                To(Step::Arrive, now);
            else if (inStep >= kArriveSeconds)
                To(nudgeLeft_ != 0.0f ? Step::Nudge : Step::Prepare, now);
            break;
        case Step::Nudge:
            controls.SetSteer(0.0f);
            if (Nudge(controls, inStep)) To(Step::Arrive, now);
            break;
        case Step::Prepare:
            if (!Reacted(inStep)) break;
            Prepare(controls);
            To(Step::Kneel, now);
            break;
        case Step::Kneel:
            if (bus_->sDir == Vehicle::SuspensionDir::NONE) To(Step::OpenDoors, now);
            break;
        case Step::OpenDoors:
            if (!Reacted(inStep)) break;
            if (bus_->triggersActive < 2) {
                // Kneeling took a sensor out of the bay, and riders stay put
                // for doors opened outside it: once the bus has settled, up
                // again and the platform in, to drive back into the bay.
                if (bus_->sDir != Vehicle::SuspensionDir::NONE) break;
                if (bus_->_down) controls.Tap(DesktopBindings::Key(DesktopBindings::Action::Kneel));
                if (PlatformOut())
                    controls.Tap(DesktopBindings::Key(DesktopBindings::Action::Platform));
                // Back through Kneel, which waits for the suspension to finish rising. NeedsBay
                // can then turn true for the caller.
                To(Step::Kneel, now);
                break;
            }
            OpenDoors(controls);
            if (quirks_.kneelAfterDoors && kneel_ && !bus_->_down)
                controls.Tap(DesktopBindings::Key(DesktopBindings::Action::Kneel));
            if (quirks_.reverseWithDoorsOpen && !reversed_) {
                controls.Tap(DesktopBindings::Key(DesktopBindings::Action::Reverse));
                reversed_ = true;
            }
            To(Step::Passengers, now);
            break;
        case Step::Passengers:
            Passengers(controls, now, inStep);
            break;
        case Step::Reopen:
            if (!Reacted(inStep)) break;
            OpenDoors(controls);
            To(Step::Passengers, now);
            break;
        case Step::Sale:
            if (desk_.Serve(controls, now)) To(Step::Passengers, now);
            break;
        case Step::Settle:
            if (!NobodyWalks() || desk_.SaleOpen())
                To(Step::Passengers, now);
            else if (RidersSeated())
                To(Step::CloseUp, now);
            break;
        case Step::CloseUp:
            if (!Reacted(inStep)) break;
            CloseUp(controls);
            To(Step::AwaitEnd, now);
            break;
        case Step::AwaitEnd:
            // Comes before the end check so that the quirk happens even when the stop has already
            // ended; reopened_ lets it through once.
            if (quirks_.reopenAfterSale && !reopened_)
                To(Step::Recheck, now);
            else if (StopEnded())
                To(Step::Leave, now);
            else if (inStep >= kEndSeconds)
                To(Step::Prepare, now);
            break;
        case Step::Recheck:
            AfterCloseUp(controls, now, inStep);
            break;
        case Step::Leave:
            // The tap takes a call of its own, so MayDrive is asked only after the gear key has
            // finished.
            if (reversed_) {
                // The gear shows R: back to forward before driving on.
                controls.Tap(DesktopBindings::Key(DesktopBindings::Action::Reverse));
                reversed_ = false;
            } else if (MayDrive()) {
                To(Step::Done, now);
            }
            break;
        case Step::Done:
            return true;
    }
    // True in the same call that reaches Done, so the caller loses no frame.
    return step_ == Step::Done;
}

std::string StopService::Describe() const {
    switch (step_) {
        case Step::Arrive:
            return "coming to a stand in the bay";
        case Step::Nudge:
            return "nudging the bus in the bay";
        case Step::Reopen:
            return "opening the doors again for those still getting on";
        case Step::Recheck:
            return "pressing a door key once more after closing up";
        case Step::Prepare:
        case Step::Kneel:
            return "kneeling the bus";
        case Step::OpenDoors:
            return "opening the doors";
        case Step::Passengers:
            return "waiting for passengers to get off and on (getting on " +
                   std::to_string(bus_->_currentPassangersEntering) + ", getting off " +
                   std::to_string(bus_->_currentPassangersExiting) + ")";
        case Step::Sale:
            return "selling tickets: " + desk_.Describe();
        case Step::Settle:
            return "waiting for the new passengers to sit down";
        case Step::CloseUp:
        case Step::AwaitEnd:
            return "closing up to end the stop";
        case Step::Leave:
            return "waiting until the bus may drive on";
        case Step::Done:
            return "done";
    }
    return "";
}
