#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

/// One state of an animation controller: a clip played for `lengthSeconds`,
/// once (holding its last pose afterwards) or looped.
struct AnimatorState {
    std::string name;
    /// Length of one play-through at speed 1, seconds (kept above 1 ms).
    float lengthSeconds = 1.0f;
    bool loop = false;
};

/// One test of a transition: a trigger that is set, a bool with a value, or
/// a float above or below a threshold.
struct AnimatorCondition {
    enum class Kind { Trigger, BoolIs, FloatGreater, FloatLess };
    Kind kind = Kind::Trigger;
    std::string parameter;
    bool boolValue = true;
    float threshold = 0.0f;
};

/// A way out of a state: taken in the first frame in which every condition
/// holds (and, with an exit time, once the state has played that far). A
/// transition taken by a trigger uses the trigger up.
struct AnimatorTransition {
    /// Source state; empty means "from any state" (never to itself).
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    /// When set, the transition waits until the source state's normalized
    /// time reaches `exitTime` (1 = one full play-through).
    bool hasExitTime = false;
    float exitTime = 1.0f;
    /// Cross-fade length, seconds; 0 switches at once.
    float durationSeconds = 0.0f;
};

/// An animation controller: the states an `Animator` can be in and the
/// transitions between them. A plain record, authored as content (JSON) and
/// copied into each animator that uses it.
///
/// JSON form:
///
///     { "defaultState": "Closed",
///       "states": [ { "name": "Closed", "length": 0.1 },
///                   { "name": "DoorOpen", "length": 1.2 },
///                   { "name": "Wiping", "length": 1.0, "loop": true } ],
///       "transitions": [ { "from": "Idle", "to": "Wiping", "trigger": "StartWiper",
///                          "duration": 0.2 },
///                        { "from": "DoorOpen", "to": "Open", "exitTime": 1.0 },
///                        { "to": "Off", "bool": "Broken", "value": true },
///                        { "to": "Fast", "floatAbove": ["Speed", 2.0] } ] }
///
/// A transition may carry several of "trigger", "bool"/"value",
/// "floatAbove", "floatBelow"; all must hold.
class AnimatorController {
public:
    std::vector<AnimatorState> states;
    /// State entered when the controller is set; the first state when empty.
    std::string defaultState;
    std::vector<AnimatorTransition> transitions;

    /// The state of that name, or null.
    const AnimatorState* FindState(std::string_view name) const;
    /// The default state, or null for a controller without states.
    const AnimatorState* EntryState() const;

    /// Reads a controller from its JSON form. Nothing is returned, and
    /// `error` says why, when the text does not describe a valid controller
    /// (no states, duplicate or unknown state names, malformed fields).
    static std::optional<AnimatorController> FromJson(const nlohmann::json& json,
                                                      std::string& error);
};
