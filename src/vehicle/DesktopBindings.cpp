#include "vehicle/DesktopBindings.h"

#include <cmath>
#include <initializer_list>

#include "platform/input/Input.h"

namespace {

struct AxisBinding {
    const char* axis;
    std::initializer_list<KeyCode> positiveKeys;
    std::initializer_list<KeyCode> negativeKeys;
    const char* padAxis;
};

const AxisBinding kAxes[] = {
    {DesktopBindings::kThrottleAxis, {KeyCode::W, KeyCode::UpArrow}, {}, "PadTriggerRight"},
    {DesktopBindings::kBrakeAxis, {KeyCode::S, KeyCode::DownArrow}, {}, "PadTriggerLeft"},
    {DesktopBindings::kSteerAxis,
     {KeyCode::D, KeyCode::RightArrow},
     {KeyCode::A, KeyCode::LeftArrow},
     "PadLeftX"},
};

struct ActionBinding {
    DesktopBindings::Action action;
    std::initializer_list<KeyCode> keys;
    const char* padButton;
    const char* help;
};

using A = DesktopBindings::Action;

const ActionBinding kActions[] = {
    {A::Reverse, {KeyCode::R}, "PadY", "R / pad Y: switch between forward and reverse"},
    {A::IndicatorLeft, {KeyCode::Q}, "PadLeftShoulder", "Q / left shoulder: left indicator"},
    {A::IndicatorRight, {KeyCode::E}, "PadRightShoulder", "E / right shoulder: right indicator"},
    {A::Lights, {KeyCode::L}, "PadDpadUp", "L / d-pad up: headlights off, low, high"},
    {A::Horn, {KeyCode::H}, "PadLeftStick", "H / left stick press: horn"},
    {A::Door1, {KeyCode::Alpha1}, "", "1: open or close the front door"},
    {A::Door2, {KeyCode::Alpha2}, "", "2: open or close the second door"},
    {A::Door3, {KeyCode::Alpha3}, "", "3: open or close the third door"},
    {A::Door4, {KeyCode::Alpha4}, "", "4: open or close the fourth door"},
    {A::AllDoors, {KeyCode::O}, "PadB", "O / pad B: open or close every door"},
    {A::Kneel, {KeyCode::K}, "PadX", "K / pad X: kneel or raise the bus"},
    {A::Platform, {KeyCode::P}, "PadDpadDown", "P / d-pad down: wheelchair platform out or in"},
    {A::Wipers, {KeyCode::V}, "PadDpadLeft", "V / d-pad left: wipers on or off"},
    {A::Camera, {KeyCode::C}, "PadRightStick", "C / right stick press: next camera view"},
    {A::Map, {KeyCode::M}, "PadBack", "M / pad Back: the big map, and back"},
    {A::Pause, {KeyCode::Escape}, "PadStart", "Esc / Start: pause or resume"},
    {A::StartLine,
     {KeyCode::Return},
     "PadA",
     "Enter / pad A: start the line picked in the lines panel"},
    {A::RadioNext,
     {KeyCode::Period},
     "PadDpadRight",
     "Period (.) / d-pad right: next radio station"},
    {A::RadioPrevious, {KeyCode::Comma}, "", "Comma (,): previous radio station"},
    {A::RadioVolumeUp, {KeyCode::Equals}, "", "Equals (=): radio louder"},
    {A::RadioVolumeDown, {KeyCode::Minus}, "", "Minus (-): radio quieter"},
    {A::RadioPower, {KeyCode::Slash}, "", "Slash (/): radio on or off"},
};

float PadAxis(const char* name) {
    const float value = Input::GetAxis(name);
    return std::fabs(value) < DesktopBindings::kPadDeadZone ? 0.0f : value;
}

float KeysAxis(const AxisBinding& binding) {
    float value = 0.0f;
    for (KeyCode key : binding.positiveKeys) {
        if (Input::GetKey(key)) value += 1.0f;
    }
    for (KeyCode key : binding.negativeKeys) {
        if (Input::GetKey(key)) value -= 1.0f;
    }
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

float Strongest(std::initializer_list<float> values) {
    float strongest = 0.0f;
    for (float value : values) {
        if (std::fabs(value) > std::fabs(strongest)) strongest = value;
    }
    return strongest;
}

}  // namespace

float DesktopBindings::Axis(std::string_view name) {
    for (const AxisBinding& binding : kAxes) {
        if (name != binding.axis) continue;
        return Strongest({Input::GetAxis(name), KeysAxis(binding), PadAxis(binding.padAxis)});
    }
    return Input::GetAxis(name);
}

bool DesktopBindings::ActionDown(Action action) {
    for (const ActionBinding& binding : kActions) {
        if (binding.action != action) continue;
        for (KeyCode key : binding.keys) {
            if (Input::GetKeyDown(key)) return true;
        }
        return *binding.padButton && Input::GetButtonDown(binding.padButton);
    }
    return false;
}

std::string DesktopBindings::HelpText() {
    std::string text =
        "Driving controls:\n"
        "  W / Up / right trigger: throttle\n"
        "  S / Down / left trigger: brake\n"
        "  A, D / Left, Right / left stick: steer\n";
    for (const ActionBinding& binding : kActions)
        text += std::string("  ") + binding.help + "\n";
    text += "  Space: screenshot (\"screenshot1\", twice the screen size)\n";
    return text;
}
