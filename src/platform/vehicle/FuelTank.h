#pragma once
#include "platform/runtime/Component.h"

/// A vehicle's fuel tank. The engine burns fuel for the power it gives
/// (plus a little at idle) every physics step while it runs; an empty tank
/// stops the engine. Game code reads and sets `tankCapacity` and
/// `currentFuel` freely (the bus fills up at the start of a line).
class FuelTank : public Component {
public:
    /// Litres the tank holds.
    float tankCapacity = 60.0f;
    /// Litres in the tank.
    float currentFuel = 60.0f;
    /// Burnt while the engine idles, litres per hour.
    float idleConsumption = 0.8f;
    /// Burnt per unit of work, litres per kWh.
    float consumptionPerKwh = 0.3f;

    bool IsEmpty() const { return currentFuel <= 0.0f; }
    /// Current fuel as a share of the capacity (0…1; 0 without capacity).
    float Fraction() const;
    /// Burns the fuel of `stepSeconds` at `powerKw` of engine power.
    void Consume(float powerKw, float stepSeconds);
    /// Fills the tank to its capacity.
    void FillUp() { currentFuel = tankCapacity; }
};
