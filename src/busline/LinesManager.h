#pragma once
#include <vector>

#include "hubs/NamedInstance.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class Vehicle;

/// The city's bus lines and the tallies of the line being driven, on the
/// scene object "Lines" (`LinesManager::GetInstance()`).
///
/// The tallies start from 0 when a line is selected and grow as it is
/// driven: each stop's schedule margin (early or late) and coins, 200 per
/// collision and 100 per red-light ticket; the ticket desk counts wrong
/// sales. The result panel reads them when the line is finished.
///
/// When it comes up it wires the links through which the game controller,
/// the bus, the passengers and the ticket desk ask about the line being
/// driven and the stop being served.
class LinesManager : public Component {
public:
    /// Fines per collision and per red-light ticket, coins.
    static constexpr int kCollisionFare = 200;
    static constexpr int kLightFare = 100;

    /// The lines of the city, in the order the lines panel lists them.
    std::vector<ObjectPtr<BusLine>> lines;
    /// Collision fines of the line: 200 each.
    int fares = 0;
    /// Sum of the negative stop margins, seconds.
    float late = 0.0f;
    /// Sum of the positive stop margins, seconds.
    float early = 0.0f;
    /// Sum of the stops' coins.
    int coins = 0;
    /// Wrong ticket sales (the desk cleared).
    int ticketErrors = 0;
    /// Red-light fines of the line: 100 each.
    int lights = 0;

    /// The manager on the scene object "Lines", or null while absent.
    static LinesManager* GetInstance() { return _instance.Get(); }

    const std::vector<ObjectPtr<BusLine>>& GetLines() const { return lines; }

    void OnEnable() override;
    void OnDisable() override;

    void HandleOnBusLineSelected(BusLine* busLine);
    void HandleOnBusStopDone(float time, int coinsEarned);
    void HandleOnVehicleCollision(Vehicle* vehicle);
    void HandleOnVehicleLightTicket(Vehicle* vehicle);

private:
    static inline NamedInstance<LinesManager> _instance{"Lines"};
    EventConnections connections_;
};
