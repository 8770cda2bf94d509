#pragma once

/// The drive direction of the gear lever.
/// Defined here, below every game folder, because the event hubs carry it;
/// `GearShift::GearStates` names it as its own.
enum class GearStates { FORWARD = 0, REVERS = 1 };
