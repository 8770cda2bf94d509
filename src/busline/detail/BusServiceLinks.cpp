/*
 * Forwards questions from the passengers and the ticket desk through replaceable function objects,
 * testing each one first because calling an empty std::function throws. The vehicle and line
 * lookups bypass those links and ask the game controller afresh on each call, so nothing is cached
 * here.
 */
#include "busline/detail/BusServiceLinks.h"

#include "busline/BusLine.h"
#include "core/GameController.h"
#include "vehicle/Vehicle.h"

namespace citybus::busline {

bool BusServiceLinks::CurrentLineHasElderlyPassengers() {
    return currentLineHasElderlyPassengers && currentLineHasElderlyPassengers();
}

bool BusServiceLinks::CurrentLineHasDisabledPassengers() {
    return currentLineHasDisabledPassengers && currentLineHasDisabledPassengers();
}

std::vector<glm::vec3> BusServiceLinks::CurrentStopLeavePoints() {
    return currentStopLeavePoints ? currentStopLeavePoints() : std::vector<glm::vec3>{};
}

void BusServiceLinks::AddTicketError() {
    if (addTicketError) addTicketError();
}

void BusServiceLinks::ShowTutorialPopup(std::string_view id) {
    if (showTutorialPopup) showTutorialPopup(id);
}

Vehicle* BusServiceLinks::CurrentVehicle() {
    const GameController* game = GameController::GetInstance();
    return game ? game->currentVehicle.Get() : nullptr;
}

BusLine* BusServiceLinks::CurrentLine() {
    const GameController* game = GameController::GetInstance();
    return game ? game->currentLine.Get() : nullptr;
}

// Assigning nullptr empties a std::function, which is the state the guards above test for. A link
// added to the class needs its own line here, or a test's lambda would stay set for the next test.
void BusServiceLinks::Reset() {
    currentLineHasElderlyPassengers = nullptr;
    currentLineHasDisabledPassengers = nullptr;
    currentStopLeavePoints = nullptr;
    addTicketError = nullptr;
    showTutorialPopup = nullptr;
}

}  // namespace citybus::busline
