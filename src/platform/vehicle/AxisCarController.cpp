/*
 * Copies the named axes and buttons into the step's inputs, clamped to the range of each pedal or
 * the steering.
 */
#include "platform/vehicle/AxisCarController.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/runtime/Time.h"

void AxisCarController::GetInput(Input& input) {
    // The leading :: is needed: inside this class plain Input means CarInput.
    input.throttle = std::clamp(::Input::GetAxis(throttleAxis), 0.0f, 1.0f);
    input.brake = std::clamp(::Input::GetAxis(brakeAxis), 0.0f, 1.0f);
    input.steer = std::clamp(::Input::GetAxis(steerAxis), -1.0f, 1.0f);
    input.handbrake = std::clamp(::Input::GetAxis(handbrakeAxis), 0.0f, 1.0f);
    input.clutch = std::clamp(::Input::GetAxis(clutchAxis), 0.0f, 1.0f);
    input.startEngine = ::Input::GetButton(startEngineButton);
    const std::uint64_t frame = Time::FrameCount();
    // Later physics steps of the same frame still see the button as down; without this check they
    // would shift again.
    if (frame == lastShiftFrame_) return;
    if (::Input::GetButtonDown(shiftUpButton)) {
        input.targetGear += 1;
        lastShiftFrame_ = frame;
    } else if (::Input::GetButtonDown(shiftDownButton)) {
        input.targetGear -= 1;
        lastShiftFrame_ = frame;
    }
}
