#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/KeyCode.h"

/// What a player holds on the desktop controls during one frame: the three
/// driving axes, the keys held down and the mouse. The autopilot makes one
/// per frame, a recording stores them and a replay plays them back; all of
/// them reach the game only through `Input`, as the windowed back end's
/// writes do.
struct InputFrame {
    /// The driving axes the desktop controls read ("Throttle" and "Brake"
    /// 0…1, "Horizontal" −1 left … 1 right).
    float throttle = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    /// Keys held this frame, ascending, each once.
    std::vector<KeyCode> keys;
    /// The mouse pointer in screen pixels (y up) and its left button.
    glm::vec2 mouse{0.0f};
    bool mouseDown = false;
    /// Text typed this frame (UTF-8), for the input field being edited, as
    /// the window's text input delivers it. Menu runs only: recordings keep
    /// the driving, not the typing.
    std::string text;

    bool operator==(const InputFrame& other) const = default;

    /// Holds `key` this frame (kept ascending and unique).
    void Hold(KeyCode key);
    bool Holds(KeyCode key) const;

    /// Writes the frame into `Input` for the next engine frame: the axes, the
    /// keys held (those of `previous` not held any more go up), the mouse
    /// position and button, and the text typed. Called between frames.
    void Apply(const InputFrame& previous) const;
};
