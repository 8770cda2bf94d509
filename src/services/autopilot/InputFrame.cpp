/*
 * Keeps a frame's keys sorted and writes the frame to the input state, letting go of what the
 * previous one held.
 */
#include "services/autopilot/InputFrame.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/UIEventSystem.h"
#include "vehicle/DesktopBindings.h"

void InputFrame::Hold(KeyCode key) {
    // Inserting at the lower bound keeps the order that the binary search in Holds needs.
    const auto at = std::lower_bound(keys.begin(), keys.end(), key);
    if (at == keys.end() || *at != key) keys.insert(at, key);
}

bool InputFrame::Holds(KeyCode key) const {
    return std::binary_search(keys.begin(), keys.end(), key);
}

void InputFrame::Apply(const InputFrame& previous) const {
    Input::SetAxis(DesktopBindings::kThrottleAxis, throttle);
    Input::SetAxis(DesktopBindings::kBrakeAxis, brake);
    Input::SetAxis(DesktopBindings::kSteerAxis, steer);
    // A key in neither list is not written, so previous must be the frame applied last.
    for (KeyCode key : previous.keys) {
        if (!Holds(key)) Input::SetKey(key, false);
    }
    for (KeyCode key : keys)
        Input::SetKey(key, true);
    Input::SetMousePosition(mouse);
    Input::SetMouseButton(0, mouseDown);
    if (UIEventSystem* ui = UIEventSystem::Current(); ui && !text.empty()) ui->TypeText(text);
}
