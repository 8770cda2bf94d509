#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"

/// The keyboard and game-pad bindings of the desktop game: the one table of
/// what each key and pad button does (`--help` prints it, the options'
/// Keys page lists and changes it).
///
/// Driving axes. `Axis("Throttle")`, `Axis("Brake")` (0…1) and
/// `Axis("Horizontal")` (−1 left … 1 right) are the strongest of: the named
/// axis as a back end or a headless feed wrote it, the bound keys (the
/// player's key and the arrow keys beside it), and the bound game-pad axis.
///
/// Game pads arrive through the platform's input as named axes and buttons
/// (SDL's game-controller layout): axes "PadLeftX", "PadLeftY", "PadRightX",
/// "PadRightY" (−1…1, y up) and "PadTriggerLeft", "PadTriggerRight" (0…1);
/// buttons "PadA", "PadB", "PadX", "PadY", "PadBack", "PadStart",
/// "PadLeftStick", "PadRightStick", "PadLeftShoulder", "PadRightShoulder",
/// "PadDpadUp", "PadDpadDown", "PadDpadLeft", "PadDpadRight".
///
/// The player's keys. Every action has one key the player may change; the
/// choice is kept in the settings store as "Binding_" + the action's name
/// ("Binding_Horn" = "J", a key's stable name, `KeyNames`), and an action
/// without a stored key has its default. A key can serve one action only: a
/// change to a key another action holds is refused (`Change`). The arrow
/// keys (driving and menus), Tab (menus), Space (screenshot), F3 (the
/// engine's panel) and F11 (full screen) are not given to actions. Keys read
/// from the store are checked as they load: an unknown or reserved name is
/// ignored, and where two actions would share a key (an action added later
/// whose default the player already uses) the player's own choice keeps it
/// (between two choices or two defaults, the first in the table) and the
/// other has no key until the player gives it one, each logged.
///
/// While a menu has the keys (`UINavigation::KeysTaken`) the game's actions
/// and axes read nothing; `ActionDownAnywhere` still answers, for the keys
/// that open and close the menus themselves.
class DesktopBindings {
public:
    enum class Action {
        Throttle,
        Brake,
        SteerLeft,
        SteerRight,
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
        DayNight,
        Options,
        DebugLog,
        Count
    };

    /// Why a change of key was refused.
    enum class Refusal {
        None,
        /// Another action holds the key (`Change::holder`).
        Taken,
        /// The key is kept for the menus, the window or the engine.
        Reserved,
    };
    struct Change {
        Refusal refusal = Refusal::None;
        /// The action that holds the key, when `Taken`.
        Action holder = Action::Count;
        bool Ok() const { return refusal == Refusal::None; }
    };

    /// Sticks within this far of the centre (and triggers below it) read 0.
    static constexpr float kPadDeadZone = 0.15f;
    /// Prefix of the stored keys.
    static constexpr const char* kStoredPrefix = "Binding_";

    static constexpr const char* kThrottleAxis = "Throttle";
    static constexpr const char* kBrakeAxis = "Brake";
    static constexpr const char* kSteerAxis = "Horizontal";

    /// A driving axis (see above); unknown names read only the named axis.
    static float Axis(std::string_view name);
    /// The action's key or pad button went down this frame (nothing while a
    /// menu has the keys).
    static bool ActionDown(Action action);
    /// The same, also while a menu has the keys.
    static bool ActionDownAnywhere(Action action);

    /// The actions in table order (`Action::Count` left out).
    static std::vector<Action> Actions();
    /// The player's key of an action (`KeyCode::None` when it has none).
    static KeyCode Key(Action action);
    static KeyCode DefaultKey(Action action);
    /// The action's stored name ("Horn").
    static const char* Name(Action action);
    /// What the action does, in English ("horn"), as `--help` says it.
    static const char* Describe(Action action);
    /// The text key of the action's name on screen ("Keys/Horn").
    static std::string TextKey(Action action);
    /// The pad button (or axis) that also does it, as a player names it
    /// ("pad X", "right trigger"), or "" when none does.
    static const char* PadLabel(Action action);
    /// The keys that always do it besides the player's ("Up" for the
    /// throttle), as shown.
    static std::string FixedKeysLabel(Action action);

    /// Whether `key` may be given to an action at all.
    static bool IsReserved(KeyCode key);
    /// Gives `action` the key `key`, stored at once, unless another action
    /// holds it or it is reserved (then nothing changes). Giving an action
    /// its own key again changes nothing and succeeds.
    static Change SetKey(Action action, KeyCode key);
    /// Every action back to its default key (the stored keys are deleted).
    static void ResetToDefaults();
    /// Reads the player's keys from the settings store again (at start the
    /// first use reads them; tests that replace the store call this).
    static void Reload();

    /// The controls as the help text lists them, one per line.
    static std::string HelpText();
};
