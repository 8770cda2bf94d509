#pragma once
#include <string>

class BusStop;
class Vehicle;

/// What the driving HUD tells the player about the stop: where the bus is
/// against the bay ("Bay ahead: 40 m", "In the bay", "Not fully in the bay:
/// front sensor out"), and what to do next or what keeps the bus standing
/// ("Close the doors to drive", "Stop the bus first", …), with the desktop
/// keys that do it.
///
/// Plain functions of the bus and the stop it serves or drives to; the
/// overlay calls them every frame. They read and change nothing.
class StopNotice {
public:
    /// A bay further away than this is not mentioned, metres.
    static constexpr float kBayAheadMetres = 150.0f;
    /// A refused press is explained for this long, game seconds.
    static constexpr float kRefusalSeconds = 3.0f;

    /// The bus against the bay of `stop` (null: none), or "".
    static std::string Bay(const Vehicle& bus, const BusStop* stop);
    /// What to do, at game time `nowSeconds`, or "".
    static std::string Advice(const Vehicle& bus, const BusStop* stop, float nowSeconds);
    /// Which of the bus's stop sensors are outside the bay: "front",
    /// "rear", "both" or "" (both inside).
    static std::string SensorsOut(const Vehicle& bus);
};
