#pragma once

namespace BusLineDetail {

/// Wires the links through which the game controller, the bus (`LineLinks`)
/// and the passengers and ticket desk (`BusServiceLinks`) ask the bus-line
/// service about the line being driven and the stop being served. Called
/// when a city's lines come up (`LinesManager::Awake`); the answers go to
/// the game controller's current line and stop at the time of each call.
void WireLineService();

}  // namespace BusLineDetail
