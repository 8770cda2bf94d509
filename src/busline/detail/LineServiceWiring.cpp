/*
 * Fills the static links of two classes with lambdas that capture nothing. Those about a line's
 * price, name, time and spawning work on the line their caller passes in, while the rest look up
 * the current stop, line or manager at each call, so they follow a change of stop without being
 * wired again. Running the wiring twice only replaces each link with an equal one, and its three
 * steps do not depend on each other.
 */
#include "busline/detail/LineServiceWiring.h"

#include "busline/BusLine.h"
#include "busline/BusLineLinks.h"
#include "busline/BusStop.h"
#include "busline/LinesManager.h"
#include "busline/detail/BusServiceLinks.h"
#include "core/LineLinks.h"

namespace BusLineDetail {

namespace {

using citybus::busline::BusServiceLinks;

void WireLines() {
    LineLinks::ticketPrice = [](BusLine& line) { return line.ticketPrice; };
    LineLinks::busName = [](BusLine& line) { return line.busName; };
    LineLinks::getTime = [](BusLine& line) { return line.GetTime(); };
    LineLinks::clear = [](BusLine& line) { line.Clear(); };
    LineLinks::init = [](BusLine& line) { line.Init(); };
    LineLinks::stopSpawn = [](BusLine& line) { line.StopSpawn(); };
    LineLinks::next = [](BusLine& line) { return line.Next(); };
}

void WireCurrentStop() {
    LineLinks::hasCurrentStop = [] { return BusLineLinks::CurrentBusStop() != nullptr; };
    // Without a stop this answers false, the same as for a stop that is not the last;
    // `hasCurrentStop` tells the two apart.
    LineLinks::currentStopIsLast = [] {
        const BusStop* stop = BusLineLinks::CurrentBusStop();
        return stop && stop->isLast;
    };
    LineLinks::currentStopIsTerminal = [] {
        const BusStop* stop = BusLineLinks::CurrentBusStop();
        return stop && stop->isTerminal;
    };
    LineLinks::spawnCurrentStop = [] {
        if (BusStop* stop = BusLineLinks::CurrentBusStop()) stop->Spawn();
    };
    LineLinks::stopSpawnCurrentStop = [] {
        if (BusStop* stop = BusLineLinks::CurrentBusStop()) stop->StopSpawn();
    };
    LineLinks::hideCurrentStop = [] {
        if (BusStop* stop = BusLineLinks::CurrentBusStop()) stop->Hide();
    };
}

// Leaves `showTutorialPopup` as it was.
void WirePassengersAndDesk() {
    BusServiceLinks::currentLineHasElderlyPassengers = [] {
        const BusLine* line = BusLineLinks::CurrentLine();
        return line && line->elderlyPassengers;
    };
    BusServiceLinks::currentLineHasDisabledPassengers = [] {
        const BusLine* line = BusLineLinks::CurrentLine();
        return line && line->disabledPassengers;
    };
    // The link returns its vector by value, so the caller's points stay valid after the current
    // stop changes.
    BusServiceLinks::currentStopLeavePoints = [] {
        const BusStop* stop = BusLineLinks::CurrentBusStop();
        return stop ? stop->leavePoints : std::vector<glm::vec3>{};
    };
    BusServiceLinks::addTicketError = [] {
        if (LinesManager* lines = LinesManager::GetInstance()) ++lines->ticketErrors;
    };
}

}  // namespace

void WireLineService() {
    WireLines();
    WireCurrentStop();
    WirePassengersAndDesk();
}

}  // namespace BusLineDetail
