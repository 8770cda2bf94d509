/*
 * Turns the JSON form of a controller into its record and finds states by name. `FromJson` reads
 * the states first, then the default state, then the transitions, because the last two are checked
 * against the states already read. A reader that meets a fault writes `error` and returns false,
 * which ends the whole read, so no half-filled controller gets out. Keys that are not looked up
 * are ignored.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

namespace {

// Floor for a length read from JSON: 0 or -2 is stored as 0.001, so the length is positive and a
// time divided by it stays finite.
constexpr float kShortestStateSeconds = 0.001f;

using json = nlohmann::json;

// Checks the type before each `get`, which would throw on a mismatch instead of filling `error`.
// Fields left out keep the struct's defaults: 1 second, not looped.
bool ReadState(const json& item, AnimatorState& state, std::string& error) {
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
        error = "a state needs a \"name\" text";
        return false;
    }
    state.name = item["name"].get<std::string>();
    if (item.contains("length")) {
        if (!item["length"].is_number()) {
            error = "state \"" + state.name + "\": \"length\" must be a number of seconds";
            return false;
        }
        state.lengthSeconds = std::max(item["length"].get<float>(), kShortestStateSeconds);
    }
    if (item.contains("loop")) {
        if (!item["loop"].is_boolean()) {
            error = "state \"" + state.name + "\": \"loop\" must be true or false";
            return false;
        }
        state.loop = item["loop"].get<bool>();
    }
    return true;
}

// An absent key counts as success and adds nothing, so calls can be chained. With "floatAbove":
// ["Speed", 2.0] and `FloatGreater` it appends one condition on Speed with threshold 2.
bool ReadFloatCondition(const json& item, const char* key, AnimatorCondition::Kind kind,
                        AnimatorTransition& transition, std::string& error) {
    if (!item.contains(key)) return true;
    const json& pair = item[key];
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_number()) {
        error = std::string("\"") + key + "\" must be [parameter name, number]";
        return false;
    }
    AnimatorCondition condition;
    condition.kind = kind;
    condition.parameter = pair[0].get<std::string>();
    condition.threshold = pair[1].get<float>();
    transition.conditions.push_back(condition);
    return true;
}

// Appends the conditions to `transition`. With none of the keys the list stays empty and the read
// still succeeds; a "value" without "bool" is not looked at.
bool ReadConditions(const json& item, AnimatorTransition& transition, std::string& error) {
    if (item.contains("trigger")) {
        if (!item["trigger"].is_string()) {
            error = "\"trigger\" must be a parameter name";
            return false;
        }
        transition.conditions.push_back(
            {AnimatorCondition::Kind::Trigger, item["trigger"].get<std::string>(), true, 0.0f});
    }
    if (item.contains("bool")) {
        if (!item["bool"].is_string() || (item.contains("value") && !item["value"].is_boolean())) {
            error = "\"bool\" must be a parameter name and \"value\" true or false";
            return false;
        }
        // "bool": "Broken" on its own asks for true; only "value": false turns the test round.
        transition.conditions.push_back({AnimatorCondition::Kind::BoolIs,
                                         item["bool"].get<std::string>(), item.value("value", true),
                                         0.0f});
    }
    // The `&&` stops at the first failure, so its message is kept. With both keys on one
    // parameter, above 2 and below 5, the conditions form a band.
    return ReadFloatCondition(item, "floatAbove", AnimatorCondition::Kind::FloatGreater, transition,
                              error) &&
           ReadFloatCondition(item, "floatBelow", AnimatorCondition::Kind::FloatLess, transition,
                              error);
}

// Reads one transition without checking that its state names exist; `ReadTransitions` does that,
// as it has the controller at hand.
bool ReadTransition(const json& item, AnimatorTransition& transition, std::string& error) {
    if (!item.is_object() || !item.contains("to") || !item["to"].is_string()) {
        error = "a transition needs a \"to\" state name";
        return false;
    }
    transition.to = item["to"].get<std::string>();
    if (item.contains("from")) {
        if (!item["from"].is_string()) {
            error = "\"from\" must be a state name";
            return false;
        }
        transition.from = item["from"].get<std::string>();
    }
    // Checked ahead of the reads below because `item.value` falls back to its default only for a
    // missing key and throws on a wrong type.
    for (const char* key : {"duration", "exitTime"}) {
        if (item.contains(key) && !item[key].is_number()) {
            error = std::string("\"") + key + "\" must be a number";
            return false;
        }
    }
    // A negative duration becomes 0, an immediate switch.
    transition.durationSeconds = std::max(item.value("duration", 0.0f), 0.0f);
    // The flag records that the key was there, since no value of `exitTime` could mean "none". The
    // number is not clamped: 2.5 is stored as two and a half play-throughs.
    if (item.contains("exitTime")) {
        transition.hasExitTime = true;
        transition.exitTime = item["exitTime"].get<float>();
    }
    return ReadConditions(item, transition, error);
}

bool ReadStates(const json& states, AnimatorController& controller, std::string& error) {
    if (!states.is_array() || states.empty()) {
        error = "\"states\" must be a list of at least one state";
        return false;
    }
    std::set<std::string> names;
    for (const json& item : states) {
        AnimatorState state;
        if (!ReadState(item, state, error)) return false;
        // `insert` reports false for a name already in the set. Names must be unique because
        // `FindState` returns the first match and would never reach a second.
        if (!names.insert(state.name).second) {
            error = "state \"" + state.name + "\" is listed twice";
            return false;
        }
        controller.states.push_back(state);
    }
    return true;
}

// Needs `controller.states` to be filled already. The order of the list is kept, as it decides
// which transition wins when several are due.
bool ReadTransitions(const json& json, AnimatorController& controller, std::string& error) {
    if (!json.contains("transitions")) return true;
    if (!json["transitions"].is_array()) {
        error = "\"transitions\" must be a list";
        return false;
    }
    // The parameter `json` hides the type alias of that name here, hence `auto`.
    for (const auto& item : json["transitions"]) {
        AnimatorTransition transition;
        if (!ReadTransition(item, transition, error)) return false;
        // An empty source means any state, so it passes without a lookup; the target must exist in
        // every case.
        const bool knownFrom = transition.from.empty() || controller.FindState(transition.from);
        if (!knownFrom || !controller.FindState(transition.to)) {
            error = "transition \"" + transition.from + "\" -> \"" + transition.to +
                    "\" names a state that does not exist";
            return false;
        }
        controller.transitions.push_back(std::move(transition));
    }
    return true;
}

}  // namespace

// The pointer leads into `states`, so adding or removing states can leave it dangling, and it does
// not carry over to a copy of the controller.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const AnimatorState& state : states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

// Falls back to the first state when `defaultState` is empty or names no state, which can happen
// in a controller filled by hand. The empty check comes first because `front` needs an element.
const AnimatorState* AnimatorController::EntryState() const {
    if (states.empty()) return nullptr;
    if (const AnimatorState* state = FindState(defaultState)) return state;
    return &states.front();
}

// On success `error` is left as it was, so callers must test the returned optional, not the text.
std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                               std::string& error) {
    if (!json.is_object() || !json.contains("states")) {
        error = "an animation controller is an object with \"states\"";
        return std::nullopt;
    }
    AnimatorController controller;
    if (!ReadStates(json["states"], controller, error)) return std::nullopt;
    if (json.contains("defaultState")) {
        if (!json["defaultState"].is_string() ||
            !controller.FindState(json["defaultState"].get<std::string>())) {
            error = "\"defaultState\" must name one of the states";
            return std::nullopt;
        }
        controller.defaultState = json["defaultState"].get<std::string>();
    }
    if (!ReadTransitions(json, controller, error)) return std::nullopt;
    return controller;
}
