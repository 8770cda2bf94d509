#pragma once
#include <cstddef>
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
///     citybus-input 2
///     seed 7
///     city testtown
///     line 12
///     bus 3
///     frames 5121
///     0 throttle=1
///     14 steer=-0.25 key+K
///     15 key-K
///     80 mouse=640,360 down=1
///     end 5121
///
/// Numbers are written so that they read back to the same float. Keys go by
/// their `KeyCode` names. The last line repeats the frame count, so a file
/// cut short (a full disc, a copy that stopped) is told from a whole one:
/// reading gives the frames up to the last whole line, marked `complete`
/// false. Reading checks everything else and names the line of the first
/// problem; a recording holds at most `kMostFrames` frames.
class InputRecording {
public:
    static constexpr int kVersion = 2;
    /// Six hours of play at 50 frames a second: the longest run there is.
    static constexpr std::size_t kMostFrames = 6 * 3600 * 50;
    /// The largest recording file read, bytes.
    static constexpr std::size_t kMostFileBytes = std::size_t{256} << 20;

    std::uint64_t seed = 1;
    std::string city;
    std::string line;
    std::string bus;
    /// One entry per frame of the run, in order.
    std::vector<InputFrame> frames;
    /// False when the file ended before its end line: `frames` then holds
    /// the frames up to the last whole line, `recordedFrames` what the
    /// header says the run had.
    bool complete = true;
    std::size_t recordedFrames = 0;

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
