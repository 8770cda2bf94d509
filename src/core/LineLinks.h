#pragma once
#include <functional>
#include <string>

class BusLine;

/// The calls that the game controller and the player's bus make into the
/// bus-line service: a line's fare, name and scheduled arrival, the
/// level-mode stop operations, and what kind of stop the game controller's
/// `currentBusStop` is.
///
/// Each link is a plain function object; its default treats the line service
/// as absent (fare 0, no name, scheduled time 0, nothing shown, no current
/// stop). The bus-line service wires the links when it comes up, e.g.
///     LineLinks::getTime = [](BusLine& line) { return line.GetTime(); };
/// Tests set links to drive a case and call `Reset()` afterwards.
class LineLinks {
public:
    // --- a line -------------------------------------------------------------
    /// `BusLine.ticketPrice`: coins per ticket.
    static inline std::function<int(BusLine&)> ticketPrice;
    /// `BusLine.busName`.
    static inline std::function<std::string(BusLine&)> busName;
    /// `BusLine.GetTime()`: the current stop's scheduled arrival, seconds
    /// since the line started.
    static inline std::function<float(BusLine&)> getTime;
    /// `BusLine.Clear()`, `Init()`, `StopSpawn()`; `Next()` (false when there
    /// is no further stop).
    static inline std::function<void(BusLine&)> clear;
    static inline std::function<void(BusLine&)> init;
    static inline std::function<void(BusLine&)> stopSpawn;
    static inline std::function<bool(BusLine&)> next;

    // --- the game controller's current stop ---------------------------------
    /// Whether the game controller has a `currentBusStop`.
    static inline std::function<bool()> hasCurrentStop;
    /// Its `isLast` (nobody boards there) and `isTerminal`.
    static inline std::function<bool()> currentStopIsLast;
    static inline std::function<bool()> currentStopIsTerminal;
    /// Its `Spawn()`, `StopSpawn()` and `Hide()`.
    static inline std::function<void()> spawnCurrentStop;
    static inline std::function<void()> stopSpawnCurrentStop;
    static inline std::function<void()> hideCurrentStop;

    // --- guarded calls: each does what its link does, or the "absent" thing.
    // A null line gives the absent answer too.
    static int TicketPrice(BusLine* line);
    static std::string BusName(BusLine* line);
    static float GetTime(BusLine* line);
    static void Clear(BusLine* line);
    static void Init(BusLine* line);
    static void StopSpawn(BusLine* line);
    static bool Next(BusLine* line);
    static bool HasCurrentStop();
    static bool CurrentStopIsLast();
    static bool CurrentStopIsTerminal();
    static void SpawnCurrentStop();
    static void StopSpawnCurrentStop();
    static void HideCurrentStop();

    /// Every link back to its "absent" default.
    static void Reset();
};
