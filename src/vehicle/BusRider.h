#pragma once

/// Someone riding in a bus, as the bus counts its passengers: the bus-line
/// service's passengers (`BusNPC`) are riders. The bus counts the riders
/// below it when boarding ends (`Vehicle.passengersCount`); the passengers'
/// folder lies above the bus's, so the bus knows them only by this base.
class BusRider {
public:
    virtual ~BusRider() = default;
};
