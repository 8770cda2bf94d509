#pragma once

class ChangeGear;
class DamageDisplay;
class DashboardTime;
class DrivingNotices;
class FuelDisplay;
class GameObject;
class GameUIController;
class SpeedDisplay;
class TimeDisplay;
class Transform;

/// Builds the driving HUD's readouts on the HUD's canvas: at the top in the
/// middle the line timer, the stop strip and the stop's advice banner
/// (`DrivingNotices`); along the bottom in the middle the instrument
/// cluster: the fuel gauge, the speedometer with the gear, the passenger
/// counter (`GameUIController`'s), the damage gauge and the clock, fed by
/// the game clock (`GameClockFeed`). The screen's bottom corners are left
/// to the on-screen driving controls.
class HudInstruments {
public:
    struct Parts {
        GameObject* top = nullptr;
        GameObject* cluster = nullptr;
        TimeDisplay* timer = nullptr;
        DrivingNotices* notices = nullptr;
        SpeedDisplay* speed = nullptr;
        ChangeGear* gear = nullptr;
        FuelDisplay* fuel = nullptr;
        DamageDisplay* damage = nullptr;
        DashboardTime* clock = nullptr;
    };

    /// Both groups; the counter's texts are handed to `controller`.
    static Parts Build(Transform& canvas, GameUIController& controller);
    static void BuildTop(Transform& canvas, Parts& parts);
    static void BuildCluster(Transform& canvas, GameUIController& controller, Parts& parts);
};
