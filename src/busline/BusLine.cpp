/*
 * Runs one bus line's timetable and its progress from stop to stop, driven by game events.
 * InitLine turns leg distances into seconds stored on the stops and sets secondsTimer to the first
 * arrival. From then on secondsTimer grows by one stop's secondsAdd at a time, so the timetable
 * has to be computed before the line is driven. The index currentBusStop decides which stop is
 * shown, spawns passengers or gives the position, and StopAt turns an index outside the list into
 * null.
 */
#include "busline/BusLine.h"

#include <cmath>

#include "busline/BusStop.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "persistence/GameCity.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/FindObjects.h"

namespace {

constexpr double kSecondsPerMinute = 60.0;

/// The scheduled time of a leg: whole minutes c and the seconds e of the
/// broken minute.
struct LegTime {
    int minutes = 0;
    int seconds = 0;
};

// Splits a leg's driving time into whole minutes and leftover seconds, both rounded down. 1000 m
// at 400 m per minute gives c = 2, then 1 - (1200 - 1000) / 400 = 0.5 of a minute, so 2 min 30 s.
// A speed that is not above 0, or a negative or non-finite distance, gives zero time, which also
// keeps the division and the int casts valid.
LegTime TimeOfLeg(float distance, float metersPerMinute) {
    if (!(metersPerMinute > 0.0f) || !std::isfinite(distance) || distance < 0.0f) return {};
    const double speed = metersPerMinute;
    const double c = std::floor(distance / speed);
    const double e = std::floor((1.0 - (speed * (c + 1.0) - distance) / speed) * kSecondsPerMinute);
    return {static_cast<int>(c), static_cast<int>(e)};
}

}  // namespace

int BusLine::LevelReq() const {
    const GameController* game = GameController::GetInstance();
    return levelReq + (game && game->currentCity ? game->currentCity->levelReq : 0);
}

BusStop* BusLine::StopAt(int index) const {
    if (index < 0 || index >= static_cast<int>(busStops.size())) return nullptr;
    return busStops[static_cast<std::size_t>(index)].Get();
}

void BusLine::HideAll() const {
    for (const ObjectPtr<BusStop>& stop : busStops) {
        if (stop) stop->Hide();
    }
}

void BusLine::InitLine() {
    if (!(metersPerMinute > 0.0f))
        Debug::LogWarning("Line " + busName + ": metersPerMinute must be above 0");
    int runningSeconds = 0;
    int firstArrival = 0;
    const std::size_t last = busLineRoutes.empty() ? 0 : busLineRoutes.size() - 1;
    for (std::size_t k = 0; k < busLineRoutes.size(); ++k) {
        const BusLineRoute& leg = busLineRoutes[k];
        BusStop* from = leg.fromBusStop.Get();
        BusStop* to = leg.toBusStop.Get();
        if (!to) continue;
        // The leg into the terminal gets no scheduled time; it only marks the stop before it as
        // the last one.
        if (to->isTerminal) {
            if (from) from->isLast = true;
            to->isFirst = false;
            continue;
        }
        if (from) from->isLast = false;
        const LegTime time = TimeOfLeg(leg.distance, metersPerMinute);
        to->secondsAdd = time.minutes * 60 + time.seconds;
        runningSeconds += to->secondsAdd;
        to->secondsTime = runningSeconds;
        // This runs before the k == 0 case, which sets the flag again for the first leg's
        // destination.
        if (k != last) to->isFirst = false;
        if (k == 0) {
            to->isFirst = true;
            // The extra minute goes into the first arrival only, not into secondsAdd or
            // secondsTime. A first leg of 2 min 30 s gives (2 + 1) * 60 + 30 = 210 s.
            firstArrival = (time.minutes + 1) * 60 + time.seconds;
        }
    }
    secondsTimer = firstArrival;
    isInit = true;
}

void BusLine::Init() {
    HideAll();
    BusStop* current = StopAt(currentBusStop);
    if (current) current->Show();
    if (GameController* game = GameController::GetInstance()) game->currentBusStop = current;
}

// Sums secondsAdd over the legs up to the stop, starting from the extra minute, so a first leg of
// 150 s gives 210, the same as secondsTimer after InitLine.
float BusLine::GetTimeForStop(const BusStop* busStop) const {
    bool onLine = false;
    for (const ObjectPtr<BusStop>& stop : busStops) {
        if (busStop && stop == busStop) onLine = true;
    }
    if (!onLine) return -1.0f;
    int seconds = kFirstStopExtraSeconds;
    for (const BusLineRoute& leg : busLineRoutes) {
        const BusStop* to = leg.toBusStop.Get();
        if (!to) continue;
        seconds += to->secondsAdd;
        if (to == busStop) break;
    }
    return static_cast<float>(seconds);
}

std::string BusLine::GetLastBusStopName() const {
    // The terminal is at size - 1, so the stop before it is at size - 2. With fewer than two stops
    // the index is negative and StopAt returns null.
    const BusStop* stop = StopAt(static_cast<int>(busStops.size()) - 2);
    return stop ? stop->busStopName : std::string();
}

void BusLine::Clear() {
    currentBusStop = 0;
    HideAll();
}

glm::vec3 BusLine::GetPosition() const {
    const BusStop* stop = StopAt(currentBusStop);
    return stop ? stop->transform().Position() : glm::vec3(0.0f);
}

void BusLine::Spawn() {
    if (BusStop* current = StopAt(currentBusStop)) current->Spawn();
}

void BusLine::StopSpawn() {
    if (BusStop* current = StopAt(currentBusStop)) current->StopSpawn();
}

// The time added belongs to the stop being left, and the first stop adds none because InitLine
// already counted it. The index moves on even when the result is false.
bool BusLine::Next() {
    BusStop* current = StopAt(currentBusStop);
    if (current && currentBusStop >= 1) secondsTimer += current->secondsAdd;
    if (current) current->Hide();
    ++currentBusStop;
    BusStop* next = StopAt(currentBusStop);
    if (!next) return false;
    next->Show();
    return true;
}

void BusLine::OnEnable() {
    connections_.Connect(GameEvents::OnBusLineSelected, this, &BusLine::HandleOnBusLineSelected);
    connections_.Connect(GameEvents::OnBusLineFocus, this, &BusLine::HandleOnBusLineFocus);
    connections_.Connect(GameEvents::OnBusStopDone, this, &BusLine::HandleOnBusStopDone);
    connections_.Connect(GameEvents::OnBusLineFinish, this, &BusLine::HandleOnBusLineFinish);
}

void BusLine::OnDisable() {
    connections_.DisconnectAll();
}

void BusLine::HandleOnBusLineSelected(BusLine* busLine) {
    if (busLine != this) return;
    isInit = true;
    Init();
}

void BusLine::ShowMapMarks() const {
    for (BusStop* stop : FindObjectsOfType<BusStop>()) {
        // Marks of all stops go off before this line's go on, so marks left by another line
        // disappear.
        if (!stop->isBusStop) continue;
        if (GameObject* mark = stop->mapMark.Get()) mark->SetActive(false);
    }
    for (const ObjectPtr<BusStop>& stop : busStops) {
        if (!stop) continue;
        if (GameObject* mark = stop->mapMark.Get()) mark->SetActive(true);
    }
}

void BusLine::HandleOnBusLineFocus(BusLine* busLine) {
    if (busLine == this) ShowMapMarks();
}

void BusLine::HandleOnBusStopDone(float, int) {
    // Every enabled line receives this event, so the ones not being driven must ignore it.
    if (GameController::CurrentLine() != this) return;
    ++currentBusStop;
    // With stops A, B and a terminal, finishing A gives index 1 and the line goes on; finishing B
    // gives 2, which is size - 1, and ends it. Returning here skips Init, so the terminal is not
    // made the current stop.
    if (currentBusStop >= static_cast<int>(busStops.size()) - 1) {
        if (GameEvents* events = GameEvents::GetInstance()) events->BusLineFinish(this);
        return;
    }
    if (const BusStop* next = StopAt(currentBusStop)) secondsTimer += next->secondsAdd;
    Init();
}

void BusLine::HandleOnBusLineFinish(BusLine*) {
    for (const ObjectPtr<BusStop>& handle : busStops) {
        BusStop* stop = handle.Get();
        if (!stop) continue;
        if (stop->isBusStop) {
            stop->Hide();
        } else if (stop->isTerminal) {
            stop->ShowTerminal();
        }
    }
}
