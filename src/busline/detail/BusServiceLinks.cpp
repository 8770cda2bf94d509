#include "busline/detail/BusServiceLinks.h"

#include "busline/BusDoorPoint.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/Vehicle.h"

namespace citybus::busline {

Vehicle* BusServiceLinks::CurrentVehicle() {
    return currentVehicle ? currentVehicle() : nullptr;
}

bool BusServiceLinks::CurrentLineHasElderlyPassengers() {
    return currentLineHasElderlyPassengers && currentLineHasElderlyPassengers();
}

bool BusServiceLinks::CurrentLineHasDisabledPassengers() {
    return currentLineHasDisabledPassengers && currentLineHasDisabledPassengers();
}

std::optional<int> BusServiceLinks::CurrentLineTicketPrice() {
    return currentLineTicketPrice ? currentLineTicketPrice() : std::nullopt;
}

bool BusServiceLinks::CurrentStopIsLast() {
    return currentStopIsLast && currentStopIsLast();
}

std::vector<glm::vec3> BusServiceLinks::CurrentStopLeavePoints() {
    return currentStopLeavePoints ? currentStopLeavePoints() : std::vector<glm::vec3>{};
}

void BusServiceLinks::AddTicketError() {
    if (addTicketError) addTicketError();
}

bool BusServiceLinks::VehicleCanBeLowered(const Vehicle& vehicle) {
    return vehicleCanBeLowered && vehicleCanBeLowered(vehicle);
}

bool BusServiceLinks::VehicleHasPlatform(const Vehicle& vehicle) {
    return vehicleHasPlatform && vehicleHasPlatform(vehicle);
}

bool BusServiceLinks::VehicleOnBusStop(const Vehicle& vehicle) {
    return vehicleOnBusStop && vehicleOnBusStop(vehicle);
}

void BusServiceLinks::VehicleLeaveBusStop(Vehicle& vehicle) {
    if (vehicleLeaveBusStop) vehicleLeaveBusStop(vehicle);
}

std::vector<BusDoorPoint*> BusServiceLinks::VehicleDoors(const Vehicle& vehicle) {
    if (vehicleDoors) return vehicleDoors(vehicle);
    return vehicle.GetComponentsInChildren<BusDoorPoint>(true);
}

void BusServiceLinks::VehiclePassengerCall(Vehicle& vehicle, PassengerCall call) {
    if (vehiclePassengerCall) vehiclePassengerCall(vehicle, call);
}

void BusServiceLinks::PlayAnimation(GameObject& target, std::string_view state) {
    if (playAnimation) playAnimation(target, state);
}

void BusServiceLinks::SetTrigger(GameObject& target, std::string_view trigger) {
    if (setTrigger) setTrigger(target, trigger);
}

void BusServiceLinks::SetAnimationSpeed(GameObject& target, float speed) {
    if (setAnimationSpeed) setAnimationSpeed(target, speed);
}

void BusServiceLinks::PlayEffect(std::string_view clip, float volume) {
    if (playEffect) playEffect(clip, volume);
}

void BusServiceLinks::ShowTutorialPopup(std::string_view id) {
    if (showTutorialPopup) showTutorialPopup(id);
}

void BusServiceLinks::Reset() {
    currentVehicle = nullptr;
    currentLineHasElderlyPassengers = nullptr;
    currentLineHasDisabledPassengers = nullptr;
    currentLineTicketPrice = nullptr;
    currentStopIsLast = nullptr;
    currentStopLeavePoints = nullptr;
    addTicketError = nullptr;
    vehicleCanBeLowered = nullptr;
    vehicleHasPlatform = nullptr;
    vehicleOnBusStop = nullptr;
    vehicleLeaveBusStop = nullptr;
    vehicleDoors = nullptr;
    vehiclePassengerCall = nullptr;
    playAnimation = nullptr;
    setTrigger = nullptr;
    setAnimationSpeed = nullptr;
    playEffect = nullptr;
    showTutorialPopup = nullptr;
}

}  // namespace citybus::busline
