#pragma once
#include <string>
#include <string_view>

/// The keyboard and game-pad bindings of the desktop game.
///
/// Driving axes. `Axis("Throttle")`, `Axis("Brake")` (0…1) and
/// `Axis("Horizontal")` (−1 left … 1 right) are the strongest of: the named
/// axis as a back end or a headless feed wrote it, the bound keys, and the
/// bound game-pad axis.
///
/// Game pads arrive through the platform's input as named axes and buttons
/// (SDL's game-controller layout): axes "PadLeftX", "PadLeftY", "PadRightX",
/// "PadRightY" (−1…1, y up) and "PadTriggerLeft", "PadTriggerRight" (0…1);
/// buttons "PadA", "PadB", "PadX", "PadY", "PadBack", "PadStart",
/// "PadLeftStick", "PadRightStick", "PadLeftShoulder", "PadRightShoulder",
/// "PadDpadUp", "PadDpadDown", "PadDpadLeft", "PadDpadRight".
///
/// Actions are single presses; the table is in `HelpText()`.
class DesktopBindings {
public:
    enum class Action {
        Reverse,
        IndicatorLeft,
        IndicatorRight,
        Lights,
        Horn,
        Door1,
        Door2,
        Door3,
        Door4,
        AllDoors,
        Kneel,
        Platform,
        Wipers,
        Camera,
        Map,
        Pause,
        StartLine,
        RadioNext,
        RadioPrevious,
        RadioVolumeUp,
        RadioVolumeDown,
        RadioPower,
        Count
    };

    /// Sticks within this far of the centre (and triggers below it) read 0.
    static constexpr float kPadDeadZone = 0.15f;

    static constexpr const char* kThrottleAxis = "Throttle";
    static constexpr const char* kBrakeAxis = "Brake";
    static constexpr const char* kSteerAxis = "Horizontal";

    /// A driving axis (see above); unknown names read only the named axis.
    static float Axis(std::string_view name);
    /// The action's key or pad button went down this frame.
    static bool ActionDown(Action action);
    /// The controls as the help text lists them, one per line.
    static std::string HelpText();
};
