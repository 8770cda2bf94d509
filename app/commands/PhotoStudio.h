#pragma once
#include <functional>
#include <string>

class Engine;

/// What the picture commands (render-city-photo, render-bus-photo) share: a
/// window of the picture's size on the best quality, an engine with the
/// renderer (and physics when asked), the scene `build` makes, `settleFrames`
/// frames, then the picture written to `output`. Messages start with
/// "citybus <command>:". Returns the exit code.
struct PhotoStudio {
    std::string command;
    std::string title;
    int width = 480;
    int height = 320;
    bool physics = false;
    int settleFrames = 8;
    float frameSeconds = 1.0f / 30.0f;

    /// `build` makes the scene (false, with a message printed, to give up).
    int Run(const std::string& output, const std::string& subject,
            const std::function<bool(Engine&)>& build) const;
};
