#include "busline/BusLineLinks.h"

#include <utility>

namespace {

/// The link's answer, or `absent` when it is not wired.
template <class R, class Fn, class... Args>
R Ask(const Fn& link, R absent, Args&&... args) {
    return link ? link(std::forward<Args>(args)...) : absent;
}

template <class Fn, class... Args>
void Tell(const Fn& link, Args&&... args) {
    if (link) link(std::forward<Args>(args)...);
}

}  // namespace

bool BusLineLinks::HasGameController() {
    return Ask(hasGameController, false);
}
BusStop* BusLineLinks::CurrentBusStop() {
    return Ask<BusStop*>(currentBusStop, nullptr);
}
void BusLineLinks::SetCurrentBusStop(BusStop* stop) {
    Tell(setCurrentBusStop, stop);
}
BusLine* BusLineLinks::CurrentLine() {
    return Ask<BusLine*>(currentLine, nullptr);
}
Vehicle* BusLineLinks::CurrentVehicle() {
    return Ask<Vehicle*>(currentVehicle, nullptr);
}
float BusLineLinks::LineTime() {
    return Ask(lineTime, 0.0f);
}
float BusLineLinks::Satisfaction() {
    return Ask(satisfaction, 0.0f);
}
int BusLineLinks::LineMaxPassangers() {
    return Ask(lineMaxPassangers, 0);
}
void BusLineLinks::AddLineMaxPassanger() {
    Tell(addLineMaxPassanger);
}
bool BusLineLinks::IsReturningToTerminal() {
    return Ask(isReturningToTerminal, false);
}
int BusLineLinks::CityLevelReq() {
    return Ask(cityLevelReq, 0);
}
void BusLineLinks::RequestSelectMap() {
    Tell(requestSelectMap);
}
void BusLineLinks::ActivateTrigger(Vehicle& vehicle) {
    Tell(activateTrigger, vehicle);
}
void BusLineLinks::DeactivateTrigger(Vehicle& vehicle) {
    Tell(deactivateTrigger, vehicle);
}
int BusLineLinks::TotalPassangers(const Vehicle& vehicle) {
    return Ask(totalPassangers, 0, vehicle);
}
SingleTruck* BusLineLinks::Truck(const Vehicle& vehicle) {
    return Ask<SingleTruck*>(truck, nullptr, vehicle);
}
SingleTruck* BusLineLinks::CurrentTruck() {
    const Vehicle* vehicle = CurrentVehicle();
    return vehicle ? Truck(*vehicle) : nullptr;
}
bool BusLineLinks::CanKneel(const Vehicle& vehicle) {
    return Ask(canKneel, false, vehicle);
}
bool BusLineLinks::HasPlatform(const Vehicle& vehicle) {
    return Ask(hasPlatform, false, vehicle);
}
int BusLineLinks::DoorCount(const Vehicle& vehicle) {
    return Ask(doorCount, 0, vehicle);
}
void BusLineLinks::SetAnimatorTrigger(GameObject& target, const std::string& name) {
    Tell(setAnimatorTrigger, target, name);
}
void BusLineLinks::SetAnimatorBool(GameObject& target, const std::string& name, bool value) {
    Tell(setAnimatorBool, target, name, value);
}
void BusLineLinks::PlayAnimatorState(GameObject& target, const std::string& state) {
    Tell(playAnimatorState, target, state);
}
std::vector<SingleTruck*> BusLineLinks::GarageBuses() {
    return Ask(garageBuses, std::vector<SingleTruck*>{});
}
std::string BusLineLinks::Sprite(const std::string& atlas, const std::string& name) {
    return Ask(sprite, std::string(), atlas, name);
}
void BusLineLinks::ShowTutorial(const std::string& id) {
    Tell(showTutorial, id);
}
void BusLineLinks::CheckRate() {
    Tell(checkRate);
}

void BusLineLinks::Reset() {
    hasGameController = nullptr;
    currentBusStop = nullptr;
    setCurrentBusStop = nullptr;
    currentLine = nullptr;
    currentVehicle = nullptr;
    lineTime = nullptr;
    satisfaction = nullptr;
    lineMaxPassangers = nullptr;
    addLineMaxPassanger = nullptr;
    isReturningToTerminal = nullptr;
    cityLevelReq = nullptr;
    requestSelectMap = nullptr;
    activateTrigger = nullptr;
    deactivateTrigger = nullptr;
    totalPassangers = nullptr;
    truck = nullptr;
    canKneel = nullptr;
    hasPlatform = nullptr;
    doorCount = nullptr;
    setAnimatorTrigger = nullptr;
    setAnimatorBool = nullptr;
    playAnimatorState = nullptr;
    garageBuses = nullptr;
    sprite = nullptr;
    showTutorial = nullptr;
    checkRate = nullptr;
}
