#pragma once

/// The bus stop being served as the game controller and the bus read it:
/// the game's `BusStop` is one. A base of the game controller's folder,
/// below the stop's, for the reason `ControlledBus` gives.
class ControlledStop {
public:
    virtual ~ControlledStop() = default;

    /// Nobody boards at the line's last stop (`BusStop.isLast`); the terminal
    /// ends the line (`BusStop.isTerminal`).
    virtual bool IsLast() const = 0;
    virtual bool IsTerminal() const = 0;
    /// The level mode: its waiting passengers made active, their spawning
    /// stopped, the stop hidden.
    virtual void Spawn() = 0;
    virtual void StopSpawn() = 0;
    virtual void Hide() = 0;
};
