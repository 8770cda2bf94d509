#include "services/autopilot/StopService.h"

#include "busline/BusNPC.h"
#include "busline/BusStop.h"
#include "busline/UIBusPanel.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/vehicle/CarDynamics.h"
#include "services/autopilot/PlayerControls.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/Vehicle.h"

namespace {

/// The desktop door keys, front door first.
constexpr KeyCode kDoorKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                 KeyCode::Alpha4};
constexpr int kDoorKeyCount = 4;

bool Kind(const BusNPC& npc, bool old, bool wheelchair) {
    return (old && npc.isOld) || (wheelchair && npc.isOnWheel);
}

}  // namespace

StopService::StopService(Vehicle& bus, UICash& desk, UIBusPanel* panel)
    : bus_(&bus), panel_(panel), desk_(desk) {}

void StopService::To(Step step, float nowSeconds) {
    step_ = step;
    stepSince_ = nowSeconds;
}

void StopService::Begin(BusStop& stop, float nowSeconds) {
    stop_ = &stop;
    kneel_ = platform_ = false;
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

bool StopService::RidersSeated() const {
    for (const BusNPC* rider : bus_->GetComponentsInChildren<BusNPC>()) {
        if (rider->IsEntering) return false;
    }
    return true;
}

bool StopService::StopEnded() const {
    const UIBusPanel* panel = panel_.Get();
    return panel ? !panel->IsOpen() : !bus_->onBusStop();
}

bool StopService::MayDrive() const {
    const CarDynamics* dynamics = bus_->carDynamics.Get();
    const bool mobile = !dynamics || dynamics->controller == CarDynamics::ControllerMode::Mobile;
    return mobile && !bus_->goBreak && !bus_->_down && bus_->sDir == Vehicle::SuspensionDir::NONE;
}

void StopService::Prepare(PlayerControls& controls) {
    kneel_ = bus_->canBeLowered && (PassengerWaits(true, false) || PassengerRides(true, false));
    platform_ = bus_->platform && (PassengerWaits(false, true) || PassengerRides(false, true));
    if (kneel_ && !bus_->_down) controls.Tap(KeyCode::K);
    if (platform_ && !PlatformOut()) controls.Tap(KeyCode::P);
}

void StopService::OpenDoors(PlayerControls& controls) {
    const int doors = std::min(static_cast<int>(bus_->doors.size()), kDoorKeyCount);
    for (int i = 0; i < doors; ++i) {
        const BusDoorPoint* door = bus_->doors[static_cast<std::size_t>(i)].Get();
        if (door && !door->isOpen) controls.Tap(kDoorKeys[i]);
    }
}

void StopService::CloseUp(PlayerControls& controls) {
    const int doors = std::min(static_cast<int>(bus_->doors.size()), kDoorKeyCount);
    for (int i = 0; i < doors; ++i) {
        const BusDoorPoint* door = bus_->doors[static_cast<std::size_t>(i)].Get();
        if (door && door->isOpen) controls.Tap(kDoorKeys[i]);
    }
    if (PlatformOut()) controls.Tap(KeyCode::P);
    if (bus_->_down) controls.Tap(KeyCode::K);
}

bool StopService::Serve(PlayerControls& controls, bool standing, float now) {
    controls.SetPedals(false, true);
    controls.SetSteer(0.0f);
    if (!controls.Idle()) return false;
    const float inStep = now - stepSince_;
    switch (step_) {
        case Step::Arrive:
            if (!standing)
                To(Step::Arrive, now);
            else if (inStep >= kArriveSeconds)
                To(Step::Prepare, now);
            break;
        case Step::Prepare:
            Prepare(controls);
            To(Step::Kneel, now);
            break;
        case Step::Kneel:
            if (bus_->sDir == Vehicle::SuspensionDir::NONE) To(Step::OpenDoors, now);
            break;
        case Step::OpenDoors:
            OpenDoors(controls);
            To(Step::Passengers, now);
            break;
        case Step::Passengers:
            if (desk_.SaleOpen()) {
                desk_.Begin(now);
                To(Step::Sale, now);
            } else if (inStep >= kAlightDecisionSeconds && NobodyWalks()) {
                To(Step::Settle, now);
            }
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
            CloseUp(controls);
            To(Step::AwaitEnd, now);
            break;
        case Step::AwaitEnd:
            if (StopEnded())
                To(Step::Leave, now);
            else if (inStep >= kEndSeconds)
                To(Step::Prepare, now);
            break;
        case Step::Leave:
            if (MayDrive()) To(Step::Done, now);
            break;
        case Step::Done:
            return true;
    }
    return step_ == Step::Done;
}

std::string StopService::Describe() const {
    switch (step_) {
        case Step::Arrive:
            return "coming to a stand in the bay";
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
