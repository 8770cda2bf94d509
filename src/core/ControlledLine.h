#pragma once
#include <string>

/// The bus line as the game controller and the bus read and drive it: the
/// game's `BusLine` is one. A base of the game controller's folder, below
/// the line's, for the reason `ControlledBus` gives; the line implements it
/// with its own fields and operations.
class ControlledLine {
public:
    virtual ~ControlledLine() = default;

    /// Coins per ticket (`BusLine.ticketPrice`) and the line's name
    /// (`BusLine.busName`).
    virtual int TicketPrice() const = 0;
    virtual std::string LineName() const = 0;
    /// The name of the line's last stop before the terminal (the bus's
    /// destination display shows it), "" without stops.
    virtual std::string LastStopName() const = 0;
    /// The line runs at night (`BusLine.dayCycle` is NIGHT): the sky and the
    /// city's sound follow it.
    virtual bool AtNight() const = 0;
    /// The current stop's scheduled arrival, seconds since the line started.
    virtual float GetTime() const = 0;
    /// The line's own operations: cleared at the terminal, initialised and
    /// advanced in the level mode, its passengers' spawning stopped.
    virtual void Clear() = 0;
    virtual void Init() = 0;
    virtual void StopSpawn() = 0;
    /// Makes the next stop current; false when there is none.
    virtual bool Next() = 0;
};
