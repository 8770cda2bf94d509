/*
 * Tracks which named state is playing and for how long, plus the state being left during a
 * cross-fade. Update passes frame time to Advance, which moves the clocks and, when no fade is
 * running, takes the first transition in the controller's list that is ready. SetController, Play
 * and CrossFade all change state through Enter, and an empty current name means that nothing
 * plays. Parameter setters only store values, which count when a later Advance checks the
 * transitions.
 */
#include "platform/animation/Animator.h"

#include <algorithm>

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace {

// The lookup never inserts, so a parameter that was never set reads as the fallback: false or
// zero.
template <class Map, class Value>
Value Read(const Map& map, std::string_view name, Value fallback) {
    auto found = map.find(name);
    return found == map.end() ? fallback : found->second;
}

template <class Map, class Value>
void Write(Map& map, std::string_view name, Value value) {
    auto found = map.find(name);
    if (found == map.end()) {
        map.emplace(std::string(name), value);
    } else {
        found->second = value;
    }
}

}  // namespace

void Animator::SetController(AnimatorController controller) {
    controller_ = std::move(controller);
    // Both states are cleared first, so a controller without an entry state leaves nothing playing
    // and Advance returns at once. Parameters set earlier are kept.
    previous_ = {};
    current_ = {};
    if (const AnimatorState* entry = controller_.EntryState()) Enter(*entry, 0.0f);
}

// The start is a fraction of the state's length: 0.5 in a two-second state begins at one second. A
// running fade is dropped, and an unknown state changes nothing but logs a warning.
void Animator::Play(std::string_view state, float normalizedTime) {
    const AnimatorState* target = StateOrWarn(state);
    if (!target) return;
    previous_ = {};
    Enter(*target, normalizedTime * target->lengthSeconds);
}

void Animator::CrossFade(std::string_view state, float durationSeconds) {
    const AnimatorState* target = StateOrWarn(state);
    if (!target) return;
    // With no time to fade or no state to fade from, this becomes a plain jump.
    if (durationSeconds <= 0.0f || current_.name.empty()) {
        Play(state);
        return;
    }
    // The copy has to come before Enter overwrites current_. If a fade was already running, its
    // outgoing state is discarded and the new fade starts from the state that was fading in.
    previous_ = current_;
    fadeSeconds_ = 0.0f;
    fadeDuration_ = durationSeconds;
    Enter(*target, 0.0f);
}

void Animator::SetTrigger(std::string_view name) {
    Write(triggers_, name, true);
}
void Animator::ResetTrigger(std::string_view name) {
    Write(triggers_, name, false);
}
bool Animator::GetTrigger(std::string_view name) const {
    return Read(triggers_, name, false);
}
void Animator::SetBool(std::string_view name, bool value) {
    Write(bools_, name, value);
}
bool Animator::GetBool(std::string_view name) const {
    return Read(bools_, name, false);
}
void Animator::SetFloat(std::string_view name, float value) {
    Write(floats_, name, value);
}
float Animator::GetFloat(std::string_view name) const {
    return Read(floats_, name, 0.0f);
}
void Animator::SetInteger(std::string_view name, int value) {
    Write(ints_, name, value);
}
int Animator::GetInteger(std::string_view name) const {
    return Read(ints_, name, 0);
}

float Animator::NormalizedTime() const {
    // The result is not wrapped at 1: three seconds into a two-second state give 1.5. An exit
    // time, once reached, therefore stays reached.
    return current_.name.empty() ? 0.0f : current_.seconds / current_.lengthSeconds;
}

float Animator::PreviousNormalizedTime() const {
    return previous_.name.empty() ? 0.0f : previous_.seconds / previous_.lengthSeconds;
}

float Animator::TransitionWeight() const {
    if (!IsInTransition() || fadeDuration_ <= 0.0f) return 1.0f;
    // Rises from 0 to 1 as the fade proceeds, so 0.1 seconds into a 0.4-second fade gives 0.25.
    return std::clamp(fadeSeconds_ / fadeDuration_, 0.0f, 1.0f);
}

void Animator::Update() {
    const bool unscaled = updateMode == UpdateMode::UnscaledTime;
    Advance(unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::Advance(float seconds) {
    if (current_.name.empty()) return;
    const float step = seconds * speed;
    current_.seconds += step;
    if (IsInTransition()) {
        previous_.seconds += step;
        // The fade counts time without the speed factor. At speed 2, a step of 0.1 seconds moves
        // both states by 0.2 but the fade by 0.1.
        fadeSeconds_ += seconds;
        if (fadeSeconds_ >= fadeDuration_) previous_ = {};
        // Transitions are not checked during a fade, nor in the step that ends it, so a trigger
        // set meanwhile waits for a later Advance.
        return;
    }
    // List order is priority, and at most one transition is taken per call.
    for (const AnimatorTransition& transition : controller_.transitions) {
        if (!Ready(transition)) continue;
        Take(transition);
        return;
    }
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    switch (condition.kind) {
        case AnimatorCondition::Kind::Trigger:
            return GetTrigger(condition.parameter);
        // A bool that was never set counts as false, so a condition asking for false holds from
        // the start.
        case AnimatorCondition::Kind::BoolIs:
            return GetBool(condition.parameter) == condition.boolValue;
        case AnimatorCondition::Kind::FloatGreater:
            return GetFloat(condition.parameter) > condition.threshold;
        case AnimatorCondition::Kind::FloatLess:
            return GetFloat(condition.parameter) < condition.threshold;
    }
    return false;
}

bool Animator::Ready(const AnimatorTransition& transition) const {
    if (transition.from.empty()) {
        // An empty source matches whichever state is playing except the target itself, which would
        // otherwise restart for as long as the conditions held.
        if (transition.to == current_.name) return false;
    } else if (transition.from != current_.name) {
        return false;
    }
    if (transition.hasExitTime && NormalizedTime() < transition.exitTime) return false;
    // All conditions must hold. With none listed, the source and exit time alone decide.
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!Holds(condition)) return false;
    }
    return true;
}

void Animator::Take(const AnimatorTransition& transition) {
    // Only the triggers this transition names are used up, so one trigger does not fire it again
    // on a later step. Other triggers stay set.
    for (const AnimatorCondition& condition : transition.conditions) {
        if (condition.kind == AnimatorCondition::Kind::Trigger) ResetTrigger(condition.parameter);
    }
    CrossFade(transition.to, transition.durationSeconds);
}

void Animator::Enter(const AnimatorState& state, float seconds) {
    current_.name = state.name;
    current_.lengthSeconds = state.lengthSeconds;
    current_.seconds = std::max(seconds, 0.0f);
}

const AnimatorState* Animator::StateOrWarn(std::string_view state) const {
    if (const AnimatorState* found = controller_.FindState(state)) return found;
    const std::string owner = gameObject() ? gameObject()->name : std::string("?");
    Debug::LogWarning("Animator on \"" + owner + "\" has no state \"" + std::string(state) + "\"");
    return nullptr;
}
