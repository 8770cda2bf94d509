#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorController.h"
#include "platform/runtime/Component.h"

/// Plays an `AnimatorController` on its scene object: doors, wipers, the
/// wheelchair platform, drivers and passengers.
///
/// How it works. The animator is always in one state of its controller,
/// whose clock advances every frame by the frame's game time × `speed`
/// (real time with `UpdateMode::UnscaledTime`). After advancing, it takes the
/// first transition (in the controller's order) out of the current state
/// whose conditions hold; a transition used by a trigger clears that trigger.
/// A cross-fade keeps the state it leaves (`PreviousStateName`) until
/// `durationSeconds` have passed; while it runs no other transition is
/// taken, but `Play` and `CrossFade` from code always act at once.
///
/// Parameters (triggers, bools, floats, ints) are created by being set; a
/// parameter never set reads false or 0. A trigger stays set until a
/// transition uses it or `ResetTrigger` clears it.
///
/// Nothing is drawn here: the renderer reads the current and previous
/// states, their normalized times and the blend weight to pose the meshes.
/// Everything runs on the game's clock, so it is deterministic headless.
class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    /// Playback rate of every state (1 = authored speed).
    float speed = 1.0f;
    UpdateMode updateMode = UpdateMode::Normal;

    /// Replaces the controller and enters its default state at time 0;
    /// parameters are kept.
    void SetController(AnimatorController controller);
    const AnimatorController& Controller() const { return controller_; }
    bool HasState(std::string_view state) const { return controller_.FindState(state); }

    /// Jumps to `state` at `normalizedTime` (0 = its start), ending any
    /// cross-fade. An unknown state logs a warning and changes nothing.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    /// Fades from the current state to `state` over `durationSeconds` (game
    /// time); the new state starts at 0. A duration of 0 or less plays it
    /// at once. An unknown state logs a warning and changes nothing.
    void CrossFade(std::string_view state, float durationSeconds);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    /// The state being played (the one faded to during a cross-fade); empty
    /// without a controller.
    const std::string& CurrentStateName() const { return current_.name; }
    bool IsInState(std::string_view state) const { return current_.name == state; }
    /// Play-throughs of the current state so far: 0 at its start, 1 at the
    /// end of its first play-through. It keeps growing: a looping state
    /// shows the fraction, a single one holds its last pose past 1.
    float NormalizedTime() const;
    /// Seconds the current state has played (scaled by `speed`).
    float StateSeconds() const { return current_.seconds; }
    bool IsInTransition() const { return !previous_.name.empty(); }
    /// The state being faded out, empty when no cross-fade runs.
    const std::string& PreviousStateName() const { return previous_.name; }
    float PreviousNormalizedTime() const;
    /// How far a cross-fade has come: 0 at its start, 1 when done (and
    /// always 1 without one).
    float TransitionWeight() const;

    /// Advances the clocks by `seconds` and takes a transition if one is
    /// due; `Update` calls it with the frame's time.
    void Advance(float seconds);

    void Update() override;

private:
    struct Playing {
        std::string name;
        float seconds = 0.0f;
        float lengthSeconds = 1.0f;
    };

    bool Holds(const AnimatorCondition& condition) const;
    bool Ready(const AnimatorTransition& transition) const;
    void Take(const AnimatorTransition& transition);
    void Enter(const AnimatorState& state, float seconds);
    const AnimatorState* StateOrWarn(std::string_view state) const;

    AnimatorController controller_;
    Playing current_;
    Playing previous_;
    float fadeSeconds_ = 0.0f;
    float fadeDuration_ = 0.0f;
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
};
