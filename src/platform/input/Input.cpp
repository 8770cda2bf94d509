/*
 * Keeps one process-wide snapshot of the player's input, written through the setters and read
 * through the getters. Keys, named buttons and mouse buttons each pair a held level with two edge
 * flags, which setters raise and NewFrame clears. A back end must therefore write after one
 * NewFrame and before the game reads. Axes, touches, pointer position, acceleration and screen
 * size keep their last value until overwritten or Reset.
 */
#include "platform/input/Input.h"

#include <array>
#include <map>

namespace {

struct Pressed {
    bool held = false;
    bool down = false;
    bool up = false;
    // Edges come from comparison with the held state, so repeating a value raises none. They add
    // up until NewFrame: a press and release within one frame leaves held false but both down and
    // up true, so a quick tap is not lost.
    void Set(bool pressed) {
        if (pressed && !held) down = true;
        if (!pressed && held) up = true;
        held = pressed;
    }
    void NewFrame() { down = up = false; }
};

struct InputState {
    std::array<Pressed, static_cast<std::size_t>(KeyCode::Count)> keys{};
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, float, std::less<>> axes;
    std::map<std::string, Pressed, std::less<>> buttons;
    std::vector<Touch> touches;
    glm::vec3 acceleration{0.0f};
    glm::vec2 mouse{0.0f};
    std::array<Pressed, 3> mouseButtons{};
    float scroll = 0.0f;
    glm::vec2 screen{1280.0f, 720.0f};
    float dpi = 96.0f;
};

// Built on first use, so it does not depend on the order in which statics of other files are
// initialised.
InputState& In() {
    static InputState state;
    return state;
}

// The index is unchecked: key must be below KeyCode::Count.
Pressed& Key(KeyCode key) {
    return In().keys[static_cast<std::size_t>(key)];
}

// Looks up without inserting, so polling an unknown name gives null and leaves the map as it was.
const Pressed* Button(std::string_view name) {
    const auto& buttons = In().buttons;
    auto it = buttons.find(name);
    return it == buttons.end() ? nullptr : &it->second;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    return Key(key).held;
}
bool Input::GetKeyDown(KeyCode key) {
    return Key(key).down;
}
bool Input::GetKeyUp(KeyCode key) {
    return Key(key).up;
}

float Input::GetAxis(std::string_view name) {
    const auto& axes = In().axes;
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second;
}

bool Input::GetButton(std::string_view name) {
    const Pressed* button = Button(name);
    return button && button->held;
}

bool Input::GetButtonDown(std::string_view name) {
    const Pressed* button = Button(name);
    return button && button->down;
}

int Input::TouchCount() {
    return static_cast<int>(In().touches.size());
}
// An index outside the list throws std::out_of_range, a negative one too, since the cast makes it
// huge. The reference holds until the next SetTouches or Reset.
const Touch& Input::GetTouch(int index) {
    return In().touches.at(static_cast<std::size_t>(index));
}
const std::vector<Touch>& Input::Touches() {
    return In().touches;
}
glm::vec3 Input::Acceleration() {
    return In().acceleration;
}

glm::vec2 Input::MousePosition() {
    return In().mouse;
}
bool Input::GetMouseButton(int button) {
    return In().mouseButtons.at(static_cast<std::size_t>(button)).held;
}
bool Input::GetMouseButtonDown(int button) {
    return In().mouseButtons.at(static_cast<std::size_t>(button)).down;
}
bool Input::GetMouseButtonUp(int button) {
    return In().mouseButtons.at(static_cast<std::size_t>(button)).up;
}
float Input::MouseScrollDelta() {
    return In().scroll;
}

glm::vec2 Input::ScreenSize() {
    return In().screen;
}
float Input::Dpi() {
    return In().dpi;
}

void Input::NewFrame() {
    InputState& s = In();
    for (Pressed& key : s.keys)
        key.NewFrame();
    for (auto& [name, button] : s.buttons)
        button.NewFrame();
    for (Pressed& button : s.mouseButtons)
        button.NewFrame();
    // AddMouseScroll sums deltas, so without this the scroll would carry over into later frames.
    s.scroll = 0.0f;
}

void Input::SetKey(KeyCode key, bool down) {
    Key(key).Set(down);
}
void Input::SetAxis(std::string_view name, float value) {
    In().axes[std::string(name)] = value;
}
void Input::SetButton(std::string_view name, bool down) {
    // The first write creates the button as released, so a first write of true also raises down.
    In().buttons[std::string(name)].Set(down);
}
void Input::SetTouches(std::vector<Touch> touches) {
    In().touches = std::move(touches);
}
void Input::SetAcceleration(const glm::vec3& acceleration) {
    In().acceleration = acceleration;
}
void Input::SetMousePosition(const glm::vec2& position) {
    In().mouse = position;
}
void Input::SetMouseButton(int button, bool down) {
    In().mouseButtons.at(static_cast<std::size_t>(button)).Set(down);
}
void Input::AddMouseScroll(float delta) {
    In().scroll += delta;
}
void Input::SetScreen(const glm::vec2& sizePixels, float dpi) {
    In().screen = sizePixels;
    In().dpi = dpi;
}
void Input::Reset() {
    // Held keys are dropped without an up edge, and the screen returns to 1280 by 720 at 96 dpi.
    In() = InputState{};
}
