#pragma once

/// A bus-stop action of the HUD's toggles.
/// Defined here, below every game folder, because the event hubs carry it;
/// `UIButtonFunction::BusAction` names it as its own.
enum class BusAction {
    SUSPENSION = 0,
    DOORCLOSE = 1,
    DOOROPEN = 2,
    PLATFORMOUT = 3,
    PLATFORMIN = 4,
    WIPERSON = 5,
    WIPERSOFF = 6,
    NONE = 7
};
