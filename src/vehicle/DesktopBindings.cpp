/*
 * Turns keys and pad controls into driving axes and action presses. A constant table holds the
 * defaults, and a cache holds the player's keys, filled from the settings store on first use with
 * clashes settled at that point. Queries combine the cached key with the table's fixed keys and
 * pad entry, while SetKey updates cache and store together. Table, cache and Action enum share one
 * index, so a new action needs its row at the matching position.
 */
#include "vehicle/DesktopBindings.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "persistence/OrvPlayerPrefs.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/runtime/Debug.h"
#include "platform/ui/UINavigation.h"

namespace {

using A = DesktopBindings::Action;

// One row per action. `name` is part of both the stored key and the text key, so renaming it
// orphans the players' saved choices and the on-screen text.
struct Binding {
    A action;
    const char* name;
    KeyCode defaultKey;
    /// Keys that always do it too, not the player's to change.
    std::initializer_list<KeyCode> fixedKeys;
    /// The pad button of an action; for the three axes the pad axis.
    const char* pad;
    // Empty when the pad has no control for the action; HelpText then leaves out the separator as
    // well.
    const char* padLabel;
    const char* help;
};

// Works as the number of actions because Count is the last enumerator. An enum entry added without
// a table row still compiles, but leaves a zeroed last row whose name is null.
constexpr std::size_t kCount = static_cast<std::size_t>(A::Count);

// In `Action` order.
const Binding kTable[kCount] = {
    {A::Throttle,
     "Throttle",
     KeyCode::W,
     {KeyCode::UpArrow},
     "PadTriggerRight",
     "right trigger",
     "throttle"},
    {A::Brake,
     "Brake",
     KeyCode::S,
     {KeyCode::DownArrow},
     "PadTriggerLeft",
     "left trigger",
     "brake"},
    {A::SteerLeft,
     "SteerLeft",
     KeyCode::A,
     {KeyCode::LeftArrow},
     "PadLeftX",
     "left stick",
     "steer left"},
    {A::SteerRight,
     "SteerRight",
     KeyCode::D,
     {KeyCode::RightArrow},
     "PadLeftX",
     "left stick",
     "steer right"},
    {A::Reverse, "Reverse", KeyCode::R, {}, "PadY", "pad Y", "switch between forward and reverse"},
    {A::IndicatorLeft,
     "IndicatorLeft",
     KeyCode::Q,
     {},
     "PadLeftShoulder",
     "left shoulder",
     "left indicator"},
    {A::IndicatorRight,
     "IndicatorRight",
     KeyCode::E,
     {},
     "PadRightShoulder",
     "right shoulder",
     "right indicator"},
    {A::Lights, "Lights", KeyCode::L, {}, "PadDpadUp", "d-pad up", "headlights off, low, high"},
    {A::Horn, "Horn", KeyCode::H, {}, "PadLeftStick", "left stick press", "horn"},
    {A::Door1, "Door1", KeyCode::Alpha1, {}, "", "", "open or close the front door"},
    {A::Door2, "Door2", KeyCode::Alpha2, {}, "", "", "open or close the second door"},
    {A::Door3, "Door3", KeyCode::Alpha3, {}, "", "", "open or close the third door"},
    {A::Door4, "Door4", KeyCode::Alpha4, {}, "", "", "open or close the fourth door"},
    {A::AllDoors, "AllDoors", KeyCode::O, {}, "PadB", "pad B", "open or close every door"},
    {A::Kneel, "Kneel", KeyCode::K, {}, "PadX", "pad X", "kneel or raise the bus"},
    {A::Platform,
     "Platform",
     KeyCode::P,
     {},
     "PadDpadDown",
     "d-pad down",
     "wheelchair platform out or in"},
    {A::Wipers, "Wipers", KeyCode::V, {}, "PadDpadLeft", "d-pad left", "wipers on or off"},
    {A::Camera, "Camera", KeyCode::C, {}, "PadRightStick", "right stick press", "next camera view"},
    {A::Map, "Map", KeyCode::M, {}, "PadBack", "pad Back", "the big map, and back"},
    {A::Pause, "Pause", KeyCode::Escape, {}, "PadStart", "Start", "pause or resume"},
    {A::StartLine,
     "StartLine",
     KeyCode::Return,
     {},
     "PadA",
     "pad A",
     "start the line picked in the lines panel"},
    {A::RadioNext,
     "RadioNext",
     KeyCode::Period,
     {},
     "PadDpadRight",
     "d-pad right",
     "next radio station"},
    {A::RadioPrevious, "RadioPrevious", KeyCode::Comma, {}, "", "", "previous radio station"},
    {A::RadioVolumeUp, "RadioVolumeUp", KeyCode::Equals, {}, "", "", "radio louder"},
    {A::RadioVolumeDown, "RadioVolumeDown", KeyCode::Minus, {}, "", "", "radio quieter"},
    {A::RadioPower, "RadioPower", KeyCode::Slash, {}, "", "", "radio on or off"},
    {A::DayNight, "DayNight", KeyCode::N, {}, "", "", "day or night (until a line is chosen)"},
    {A::Options, "Options", KeyCode::F10, {}, "", "", "open or close the options"},
    {A::DebugLog, "DebugLog", KeyCode::F2, {}, "", "", "show or hide the game's log"},
};

// None is listed so that SetKey refuses to leave an action without a key.
constexpr KeyCode kReserved[] = {KeyCode::None,      KeyCode::UpArrow,    KeyCode::DownArrow,
                                 KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::Tab,
                                 KeyCode::Space,     KeyCode::F3,         KeyCode::F11};

// There is no bounds check here, so callers must rule out Count first.
const Binding& Of(A action) {
    return kTable[static_cast<std::size_t>(action)];
}

std::string StoredKeyOf(A action) {
    return std::string(DesktopBindings::kStoredPrefix) + Of(action).name;
}

// An entry of None after loading means that the action lost its key to another one.
struct Keys {
    bool loaded = false;
    std::array<KeyCode, kCount> key{};
};

Keys& Current() {
    static Keys keys;
    return keys;
}

/// The player's stored key of `action`, when there is a usable one.
KeyCode StoredKey(A action) {
    const std::string stored = StoredKeyOf(action);
    if (!OrvPlayerPrefs::HasKey(stored)) return Of(action).defaultKey;
    const std::string name = OrvPlayerPrefs::GetString(stored);
    const std::optional<KeyCode> key = KeyNames::FromName(name);
    // The unusable entry stays in the store, so the warning comes back at each load until the
    // player picks a key or resets.
    if (!key || DesktopBindings::IsReserved(*key)) {
        Debug::LogWarning("the stored key \"" + name + "\" of " + Of(action).name +
                          " cannot be used; its default key is");
        return Of(action).defaultKey;
    }
    return *key;
}

/// The player's keys, each held by one action only: the keys the player
/// chose claim theirs first, then the defaults, each in table order.
void Load(Keys& keys) {
    std::array<bool, kCount> chosen{};
    for (std::size_t i = 0; i < kCount; ++i) {
        const A action = static_cast<A>(i);
        keys.key[i] = StoredKey(action);
        // A stored key equal to the default counts as a default, not as a choice.
        chosen[i] = keys.key[i] != Of(action).defaultKey;
    }
    // Maps each key code to the table index of the action that owns it, with kCount meaning that
    // the key is still free.
    std::array<std::size_t, static_cast<std::size_t>(KeyCode::Count)> holder{};
    holder.fill(kCount);
    // Two passes let a choice beat a default that stands earlier in the table. If the store gives
    // DayNight the key H while Horn keeps its default H, DayNight claims H in the first pass and
    // Horn finds it taken in the second. A single pass in table order would give H to Horn.
    for (const bool claimingChosen : {true, false}) {
        for (std::size_t i = 0; i < kCount; ++i) {
            const KeyCode key = keys.key[i];
            if (chosen[i] != claimingChosen || key == KeyCode::None) continue;
            std::size_t& owner = holder[static_cast<std::size_t>(key)];
            if (owner == kCount) {
                owner = i;
                continue;
            }
            Debug::LogWarning(std::string(kTable[i].name) +
                              " has no key: " + KeyNames::Display(key) + " is " +
                              kTable[owner].name + "'s; choose one in the options");
            // Only the cache is changed; the store keeps its entry, so the clash is settled anew
            // at each load.
            keys.key[i] = KeyCode::None;
        }
    }
    keys.loaded = true;
}

// Reading through here ensures that the store has been read and clashes are settled before a key
// is used.
const Keys& Loaded() {
    Keys& keys = Current();
    if (!keys.loaded) Load(keys);
    return keys;
}

bool KeyHeld(A action) {
    const KeyCode key = DesktopBindings::Key(action);
    if (key != KeyCode::None && Input::GetKey(key)) return true;
    for (KeyCode fixed : Of(action).fixedKeys) {
        if (Input::GetKey(fixed)) return true;
    }
    return false;
}

// Values inside the dead zone are cut, not rescaled: 0.14 reads 0, while 0.15 passes as 0.15.
float PadAxis(const char* name) {
    const float value = Input::GetAxis(name);
    return std::fabs(value) < DesktopBindings::kPadDeadZone ? 0.0f : value;
}

// Compares by magnitude but keeps the sign, so 0.5 and -0.8 give -0.8. On equal magnitudes the
// earlier value wins: 1 followed by -1 gives 1.
float Strongest(std::initializer_list<float> values) {
    float strongest = 0.0f;
    for (float value : values) {
        if (std::fabs(value) > std::fabs(strongest)) strongest = value;
    }
    return strongest;
}

// Passing Count as `negative` makes a one-sided axis of 0 or 1. With both directions held the
// result is 0, which leaves the decision to the other sources in Strongest.
float KeysAxis(A positive, A negative) {
    float value = KeyHeld(positive) ? 1.0f : 0.0f;
    if (negative != A::Count && KeyHeld(negative)) value -= 1.0f;
    return value;
}

}  // namespace

float DesktopBindings::Axis(std::string_view name) {
    // This comes before the name checks, so a menu silences unknown axes too.
    if (UINavigation::KeysTaken()) return 0.0f;
    if (name == kThrottleAxis)
        return Strongest(
            {Input::GetAxis(name), KeysAxis(A::Throttle, A::Count), PadAxis(Of(A::Throttle).pad)});
    if (name == kBrakeAxis)
        return Strongest(
            {Input::GetAxis(name), KeysAxis(A::Brake, A::Count), PadAxis(Of(A::Brake).pad)});
    // The stick's signed axis covers both directions, and both steering rows name it, so reading
    // the SteerRight row is enough.
    if (name == kSteerAxis)
        return Strongest({Input::GetAxis(name), KeysAxis(A::SteerRight, A::SteerLeft),
                          PadAxis(Of(A::SteerRight).pad)});
    return Input::GetAxis(name);
}

bool DesktopBindings::ActionDown(Action action) {
    return !UINavigation::KeysTaken() && ActionDownAnywhere(action);
}

bool DesktopBindings::ActionDownAnywhere(Action action) {
    // Must come before Of, which would index past the end of the table for Count.
    if (action == Action::Count) return false;
    const KeyCode key = Key(action);
    if (key != KeyCode::None && Input::GetKeyDown(key)) return true;
    for (KeyCode fixed : Of(action).fixedKeys) {
        if (Input::GetKeyDown(fixed)) return true;
    }
    const char* pad = Of(action).pad;
    // An empty pad name means that no button is bound, so the pad is not asked.
    return *pad && Input::GetButtonDown(pad);
}

std::vector<DesktopBindings::Action> DesktopBindings::Actions() {
    std::vector<Action> actions;
    for (const Binding& binding : kTable)
        actions.push_back(binding.action);
    return actions;
}

// The first call loads the keys. The result can be None for a real action too, so callers have to
// check for it before asking Input.
KeyCode DesktopBindings::Key(Action action) {
    if (action == Action::Count) return KeyCode::None;
    return Loaded().key[static_cast<std::size_t>(action)];
}

KeyCode DesktopBindings::DefaultKey(Action action) {
    return action == Action::Count ? KeyCode::None : Of(action).defaultKey;
}

const char* DesktopBindings::Name(Action action) {
    return action == Action::Count ? "" : Of(action).name;
}

const char* DesktopBindings::Describe(Action action) {
    return action == Action::Count ? "" : Of(action).help;
}

std::string DesktopBindings::TextKey(Action action) {
    return std::string("Keys/") + Name(action);
}

const char* DesktopBindings::PadLabel(Action action) {
    return action == Action::Count ? "" : Of(action).padLabel;
}

std::string DesktopBindings::FixedKeysLabel(Action action) {
    std::string label;
    if (action == Action::Count) return label;
    // The separator goes in front of each key but the first, so an action without fixed keys
    // yields an empty string.
    for (KeyCode key : Of(action).fixedKeys)
        label += (label.empty() ? "" : ", ") + KeyNames::Display(key);
    return label;
}

bool DesktopBindings::IsReserved(KeyCode key) {
    for (KeyCode reserved : kReserved) {
        if (key == reserved) return true;
    }
    return false;
}

// All checks come before the first write, so a refusal leaves both cache and store as they were.
// Giving Horn the key L, for instance, returns Taken with Lights as holder while Lights still has
// its default.
DesktopBindings::Change DesktopBindings::SetKey(Action action, KeyCode key) {
    Change change;
    if (action == Action::Count || IsReserved(key)) {
        change.refusal = Refusal::Reserved;
        return change;
    }
    Keys& keys = Current();
    // The scan below needs settled keys; on an unloaded cache it would find no holder and let a
    // duplicate through.
    if (!keys.loaded) Load(keys);
    for (Action other : Actions()) {
        if (other == action || keys.key[static_cast<std::size_t>(other)] != key) continue;
        change.refusal = Refusal::Taken;
        change.holder = other;
        return change;
    }
    keys.key[static_cast<std::size_t>(action)] = key;
    const std::string stored = StoredKeyOf(action);
    // A default is stored as the absence of an entry, so a later change to the table's default
    // reaches this player, and Load does not treat the key as a choice.
    if (key == Of(action).defaultKey) {
        OrvPlayerPrefs::DeleteKey(stored);
    } else {
        // The stable name is written, not the display text, because StoredKey reads it back with
        // KeyNames::FromName.
        OrvPlayerPrefs::SetString(stored, KeyNames::Name(key));
    }
    return change;
}

void DesktopBindings::ResetToDefaults() {
    for (Action action : Actions())
        OrvPlayerPrefs::DeleteKey(StoredKeyOf(action));
    // The cache still holds the old keys after the deletions, so it has to be dropped as well.
    Reload();
}

void DesktopBindings::Reload() {
    // A blank Keys has `loaded` false, so the store is read at the next use, not here.
    Current() = Keys{};
}

std::string DesktopBindings::HelpText() {
    std::string text =
        "Driving controls:\n  (the keys are the defaults; change them in the options)\n";
    // `keys` is taken by value because the pad label is appended to it. The throttle row becomes
    // "W / Up / right trigger: throttle".
    const auto line = [&text](std::string keys, const Binding& binding) {
        if (*binding.padLabel) keys += std::string(" / ") + binding.padLabel;
        text += "  " + keys + ": " + binding.help + "\n";
    };
    line("W / Up", Of(A::Throttle));
    line("S / Down", Of(A::Brake));
    text += "  A, D / Left, Right / left stick: steer\n";
    for (const Binding& binding : kTable) {
        // Relies on the four driving actions coming first in the enum; they are written by hand
        // above, with their fixed keys included and both steering directions on one line.
        if (binding.action <= A::SteerRight) continue;
        // Uses the table's default, so the help text does not depend on the player's stored keys.
        line(KeyNames::Display(binding.defaultKey), binding);
    }
    text += "  Space: screenshot (\"screenshot1\", twice the screen size)\n";
    text += "  F3: the engine's panel (frame time, draw calls)\n";
    text += "  F11 or Alt+Enter: full screen\n";
    text +=
        "Menus and the options: arrows / d-pad / left stick move, Tab the next control, Enter / "
        "pad A press, Esc / pad B back\n";
    return text;
}
