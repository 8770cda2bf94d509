#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/autopilot/InputFrame.h"

/// The player's inputs of a headless run, frame by frame, with what the run
/// was started with (seed, city, line, bus), so a replay can build the same
/// game and feed it the same inputs.
///
/// The file is text: a header, then one line for every frame that changed
/// something, naming the frame and only what changed since the frame before:
///
///     citybus-input 1
///     seed 7
///     city testtown
///     line 12
///     bus 3
///     frames 5121
///     0 throttle=1
///     14 steer=-0.25 key+K
///     15 key-K
///     80 mouse=640,360 down=1
///
/// Numbers are written so that they read back to the same float. Keys go by
/// their `KeyCode` names. Reading checks everything and names the line of
/// the first problem.
class InputRecording {
public:
    static constexpr int kVersion = 1;
    /// The longest recording read: six hours of frames at 50 per second.
    static constexpr std::size_t kMaxFrames = 6 * 3600 * 50;

    std::uint64_t seed = 1;
    std::string city;
    std::string line;
    std::string bus;
    /// One entry per frame of the run, in order.
    std::vector<InputFrame> frames;

    std::string ToText() const;
    /// Parses `text`; nothing, with `error` naming the line, when it is not a
    /// recording of this version.
    static std::optional<InputRecording> FromText(const std::string& text, std::string& error);

    /// Writes the file atomically; false with `error` set when it cannot.
    bool Write(const std::string& path, std::string& error) const;
    static std::optional<InputRecording> Read(const std::string& path, std::string& error);

    /// The name of a key in recordings ("K", "Alpha1", "Escape"), and back.
    static const char* KeyName(KeyCode key);
    static std::optional<KeyCode> KeyNamed(const std::string& name);
};
