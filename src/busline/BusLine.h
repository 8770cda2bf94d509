#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/ControlledLine.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"
#include "roads/OrvBezier.h"

class BusStop;

/// A bus line: its stops in driving order ending at a terminal, the driving
/// distance of each leg, and the timetable built from them.
///
/// How it works. Focusing the line in the lines panel computes its
/// timetable (`InitLine`): each stop is due after its leg's driving time at
/// `metersPerMinute`, the first stop one minute later still. Selecting the
/// line shows its first stop (`Init`). Each `OnBusStopDone` of the line
/// being driven moves on to the next stop and its scheduled arrival
/// (`secondsTimer`); when only the terminal is left the line raises
/// `OnBusLineFinish`, every line then hides its stops and shows its
/// terminal, and entering the terminal's bay ends the line.
///
/// Handles (subscribed while enabled): `OnBusLineSelected`,
/// `OnBusLineFocus`, `OnBusStopDone` and `OnBusLineFinish`.
class BusLine : public Component, public ControlledLine {
public:
    /// Time of day of a line; the values of `DayNight.DAYCYCLE`.
    enum class DayCycle { DAY = 0, NIGHT = 1 };

    /// One leg of the line: from a stop (or the departure) to the next.
    struct BusLineRoute {
        ObjectPtr<BusStop> fromBusStop;
        ObjectPtr<BusStop> toBusStop;
        /// Metres along the road.
        float distance = 0.0f;
        /// The path's navigation points, in driving order.
        std::vector<glm::vec3> points;
        /// The road curves the path follows, in driving order.
        std::vector<OrvBezier> beziers;
    };

    /// Seconds added to the first stop's arrival: the bus is due a minute
    /// after its first leg's driving time.
    static constexpr int kFirstStopExtraSeconds = 60;

    /// The stops in driving order; the last one is the terminal.
    std::vector<ObjectPtr<BusStop>> busStops;
    /// One leg per element of `busStops`: leg k ends at busStops[k]; leg 0
    /// starts at the departure point.
    std::vector<BusLineRoute> busLineRoutes;
    /// Line number or name shown in the HUD and the lines panel.
    std::string busName;
    /// Price of one ticket, coins.
    int ticketPrice = 10;
    /// Index in `busStops` of the stop being served or approached.
    int currentBusStop = 0;
    /// Scheduled travel speed, metres per minute.
    float metersPerMinute = 400.0f;
    /// Experience level needed to drive the line (see `LevelReq()`).
    int levelReq = 1;
    /// Smallest `passengersNumber` of a bus allowed on the line.
    int passengersReq = 0;
    DayCycle dayCycle = DayCycle::DAY;
    /// Elderly passengers wait at the stops.
    bool elderlyPassengers = true;
    /// Wheelchair passengers wait at the stops.
    bool disabledPassengers = true;
    /// Scheduled arrival at the current stop, seconds since the line started.
    int secondsTimer = 0;
    /// Set when the timetable is computed or the line is selected.
    bool isInit = false;
    /// Draw the legs while authoring (no effect in the game).
    bool isDebug = false;

    /// `levelReq` plus the current city's level requirement when a game
    /// controller exists.
    int LevelReq() const;

    /// Computes the timetable: each leg's scheduled seconds on its
    /// destination (`secondsAdd`, running sum in `secondsTime`), the first
    /// and last stops, and `secondsTimer` = the first stop's arrival. Called
    /// when the line is focused in the lines panel.
    void InitLine();
    /// Hides every stop of the line, shows the current one and makes it the
    /// game controller's current stop.
    void Init() override;
    /// The current stop's scheduled arrival, seconds since the line started.
    /// Read at the end of each stop, by the HUD timer and by the bus.
    float GetTime() const override { return static_cast<float>(secondsTimer); }
    /// The scheduled arrival of `busStop`, seconds since the line started;
    /// -1 when it is not a stop of the line.
    float GetTimeForStop(const BusStop* busStop) const;
    /// The name of the last stop before the terminal (the destination shown
    /// to the player); empty for a line without one.
    std::string GetLastBusStopName() const;
    /// Back to the first stop; every stop hidden.
    void Clear() override;
    /// The current stop's position; zero past the end of the line.
    glm::vec3 GetPosition() const;
    /// Level mode: forwards to the current stop.
    void Spawn();
    void StopSpawn() override;
    /// Level mode: adds the current stop's leg time (from the second stop
    /// on), hides it and shows the next one; false when there is none.
    bool Next() override;

    // --- the game controller's view of the line (ControlledLine) ----------------
    int TicketPrice() const override { return ticketPrice; }
    bool AtNight() const override { return dayCycle == DayCycle::NIGHT; }
    std::string LastStopName() const override { return GetLastBusStopName(); }
    std::string LineName() const override { return busName; }

    void OnEnable() override;
    void OnDisable() override;

    void HandleOnBusLineSelected(BusLine* busLine);
    void HandleOnBusLineFocus(BusLine* busLine);
    void HandleOnBusStopDone(float time, int coins);
    void HandleOnBusLineFinish(BusLine* busLine);

private:
    BusStop* StopAt(int index) const;
    void HideAll() const;
    void ShowMapMarks() const;

    EventConnections connections_;
};
