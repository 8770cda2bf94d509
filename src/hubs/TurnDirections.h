#pragma once

/// An indicator: left, right or off.
/// Defined here, below every game folder, because the event hubs carry it;
/// `TurnLight::TurnDirections` names it as its own.
enum class TurnDirections { LEFT = 0, RIGHT = 1, NONE = 2 };
