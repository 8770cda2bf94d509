#pragma once

/// What an on-screen pedal or steering button controls.
/// Defined here, below every game folder, because the event hubs carry it;
/// `Pedal::PedalTypes` names it as its own.
enum class PedalTypes { THROTTLE = 0, BREAK = 1, LEFT = 2, RIGHT = 3 };
