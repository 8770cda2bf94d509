#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/ControlledStop.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"
#include "roads/OrvBezier.h"

class BusLine;
class BusNPC;
class Vehicle;

/// A stop of a bus line, or a line's terminal.
///
/// How it works. A stop is hidden until its line makes it the stop to drive
/// to: `Show` turns on its bay marker (`collider`, whose trigger the bus's
/// two sensors enter) and its map mark, and takes up to five passengers from
/// the pool, who appear at the waiting positions one by one, 0.2 s apart
/// (`RandomAnim`). `Hide` turns everything off again and sends the
/// passengers who never boarded back to the pool. A terminal only shows its
/// bay: entering it ends the line.
///
/// Handles (stops only, subscribed while enabled): `OnBusLineSelected` (the
/// map mark shrinks to a third while a line is driven) and
/// `OnVehicleSelected` (the map mark's authored scale is taken the first
/// time and restored).
class BusStop : public Component, public ControlledStop {
public:
    /// A baked leg from this stop to another stop of the city.
    struct BusRoute {
        /// The destination.
        ObjectPtr<BusStop> busStop;
        /// Metres along the road.
        float distance = 0.0f;
        /// The path's navigation points, from this stop towards the destination.
        std::vector<glm::vec3> points;
        /// The road curves the path follows, in driving order.
        std::vector<OrvBezier> beziers;
    };

    /// Seconds between two waiting passengers appearing.
    static constexpr float kAppearSeconds = 0.2f;
    /// Divisor of the map mark's scale while a line is driven.
    static constexpr float kDrivingMarkShrink = 3.0f;

    /// Shown in the HUD.
    std::string busStopName;
    /// The map mark's authored local scale, taken the first time a vehicle
    /// is selected (zero until then).
    glm::vec3 initScale{0.0f};
    /// The bay marker: carries a `BusStopMark` (stop) or a `TerminalStopMark`.
    ObjectPtr<GameObject> collider;
    /// Waiting positions: passenger i waits at spawnPoints[i].
    std::vector<ObjectPtr<GameObject>> spawnPoints;
    /// Where alighting passengers walk off to, world positions.
    std::vector<glm::vec3> leavePoints;
    /// The passengers assigned to the stop while it is shown.
    std::vector<ObjectPtr<BusNPC>> npcs;
    /// The stop's icon on the map.
    ObjectPtr<GameObject> mapMark;
    /// Scheduled seconds of the leg ending here (set by the timetable).
    int secondsAdd = 0;
    /// Scheduled seconds from the start of the line up to here.
    int secondsTime = 0;
    /// The destination of the line's first leg.
    bool isFirst = false;
    /// The last stop before the terminal: nobody boards there.
    bool isLast = false;
    /// A stop to serve (false for a terminal).
    bool isBusStop = true;
    /// A line's terminal.
    bool isTerminal = false;
    /// Baked legs to every other stop of the city (see `busStops()`).
    std::vector<BusRoute> _busStops;

    const std::vector<BusRoute>& busStops() const { return _busStops; }

    /// Shows the stop to drive to. A stop: bay and map mark on, the marker
    /// pointed at this stop, and (unless `isLast`) passengers placed at the
    /// waiting positions, each counted in the game controller's
    /// `lineMaxPassangers`. A terminal: its bay on.
    void Show();
    /// Hides the stop; passengers who are not in the bus go back to the
    /// pool, moved to the origin.
    void Hide() override;
    /// Turns a terminal's bay on (a line finished).
    void ShowTerminal();
    /// Level mode: the assigned passengers wait (active, in use).
    void Spawn() override;
    /// Level mode: the assigned passengers stop waiting.
    void StopSpawn() override;

    // --- the game controller's view of the stop (ControlledStop) ----------------
    bool IsLast() const override { return isLast; }
    bool IsTerminal() const override { return isTerminal; }
    /// The baked leg's points to `busStop`; empty when there is none.
    std::vector<glm::vec3> GetPoints(const BusStop* busStop) const;
    /// The baked leg's length to `busStop` in metres; 0 when there is none.
    float GetDistance(const BusStop* busStop) const;
    /// The baked leg to `busStop`, or null.
    const BusRoute* RouteTo(const BusStop* busStop) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void HandleOnBusLineSelected(BusLine* busLine);
    void HandleOnVehicleSelected(Vehicle* vehicle);

private:
    void PlacePassengers();
    void SetMarkerStop(BusStop* stop) const;
    Routine RandomAnim();

    EventConnections connections_;
};
