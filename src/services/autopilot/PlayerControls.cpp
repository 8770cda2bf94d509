/*
 * Turns key taps, typed text and UI clicks into per-frame input. Tap, Type and Click only append
 * to a queue, and NextFrame turns at most one queued action into input per call. The call after
 * that returns a frame with nothing pressed, so two actions never run into each other. Pedals and
 * steering bypass the queue and go into every frame, release frames included.
 */
#include "services/autopilot/PlayerControls.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/ui/UIEventSystem.h"

void PlayerControls::SetPedals(bool throttle, bool brake) {
    throttle_ = throttle && !brake;
    brake_ = brake;
}

void PlayerControls::SetSteer(float steer) {
    steer_ = std::clamp(steer, -1.0f, 1.0f);
}

void PlayerControls::Tap(KeyCode key) {
    queue_.push_back(Action{key, {}, false, {}});
}

void PlayerControls::Type(const std::string& text) {
    queue_.push_back(Action{KeyCode::None, {}, false, text});
}

void PlayerControls::Click(GameObject& target) {
    queue_.push_back(Action{KeyCode::None, &target, true, {}});
}

// Returns false only when there is nothing to aim at. A covered target counts as missed too, but
// the press is still made and needs its release frame.
bool PlayerControls::PressClick(const Action& action, InputFrame& frame) {
    GameObject* target = action.target.Get();
    const UIEventSystem* ui = UIEventSystem::Current();
    if (!target || !ui || !target->ActiveInHierarchy()) {
        ++missedClicks_;
        lastMissed_ = target ? target->name : "(gone)";
        return false;
    }
    mouse_ = ui->CenterOf(*target);
    const GameObject* hit = ui->Raycast(mouse_);
    if (!hit || !hit->transform().IsChildOf(target->transform())) {
        ++missedClicks_;
        lastMissed_ = target->name;
    }
    frame.mouse = mouse_;
    frame.mouseDown = true;
    return true;
}

InputFrame PlayerControls::NextFrame() {
    InputFrame frame;
    frame.throttle = throttle_ ? 1.0f : 0.0f;
    frame.brake = brake_ ? 1.0f : 0.0f;
    frame.steer = steer_;
    frame.mouse = mouse_;
    if (releasing_) {
        // The frame after a press lets go of everything pressed.
        releasing_ = false;
        return frame;
    }
    while (!queue_.empty()) {
        // Copied, because pop_front destroys the queued element.
        const Action action = queue_.front();
        queue_.pop_front();
        if (!action.text.empty()) {
            frame.text = action.text;
            releasing_ = true;
            break;
        }
        if (!action.isClick) {
            frame.Hold(action.key);
            releasing_ = true;
            break;
        }
        // A click that could not be aimed costs no frame: the loop goes straight on to the next
        // action.
        if (PressClick(action, frame)) {
            releasing_ = true;
            break;
        }
    }
    return frame;
}
