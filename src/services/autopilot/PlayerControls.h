#pragma once
#include <deque>
#include <string>

#include "platform/runtime/ObjectPtr.h"
#include "services/autopilot/InputFrame.h"

class GameObject;

/// The autopilot's hands on the desktop controls: it holds the pedals and
/// the steering as asked, taps keys and clicks UI elements with the mouse,
/// and turns all of that into one `InputFrame` per frame.
///
/// A tap holds its key for one frame and lets go in the next; a click moves
/// the mouse over the element's centre and presses in one frame and lets
/// go in the next, so the UI event system sees a press and a release over
/// the same element. Taps and clicks queue and are done one after the
/// other; the pedals and the steering act in every frame meanwhile.
class PlayerControls {
public:
    /// The pedals held from the next frame on (the brake wins when both).
    void SetPedals(bool throttle, bool brake);
    /// The steering axis from the next frame on, −1 … 1.
    void SetSteer(float steer);
    float Steer() const { return steer_; }

    /// Taps `key` once (after the taps and clicks already queued).
    void Tap(KeyCode key);
    /// Clicks the centre of `target` once (after what is queued). The click
    /// lands where the element is when it is made; an element covered by
    /// another one gets nothing, as with a real mouse.
    void Click(GameObject& target);
    /// Types `text` on the keyboard in one frame (after what is queued),
    /// into the input field being edited.
    void Type(const std::string& text);
    /// Nothing is queued: every tap and click asked for has been made.
    bool Idle() const { return queue_.empty() && !releasing_; }
    /// How many clicks landed on something else than their target.
    int MissedClicks() const { return missedClicks_; }
    /// The name of the last element a click missed.
    const std::string& LastMissed() const { return lastMissed_; }

    /// The inputs of the next frame.
    InputFrame NextFrame();

private:
    struct Action {
        KeyCode key = KeyCode::None;
        ObjectPtr<GameObject> target;
        bool isClick = false;
        std::string text;
    };

    bool PressClick(const Action& action, InputFrame& frame);

    std::deque<Action> queue_;
    bool releasing_ = false;
    bool throttle_ = false;
    bool brake_ = false;
    float steer_ = 0.0f;
    glm::vec2 mouse_{0.0f};
    int missedClicks_ = 0;
    std::string lastMissed_;
};
