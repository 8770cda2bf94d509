#pragma once

/// The headlights' setting.
/// Defined here, below every game folder, because the event hubs carry it;
/// `Vehicle::LightsTypes` names it as its own.
enum class LightsTypes { NONE = 0, LOW_BEAM = 1, HIGH_BEAM = 2 };
