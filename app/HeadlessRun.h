#pragma once
#include <cstdint>
#include <string>

/// What `citybus --headless` was asked to do.
struct HeadlessOptions {
    bool enabled = false;
    int frames = 300;
    /// `--frames` was given (an autopilot run or replay stops after them).
    bool framesGiven = false;
    std::uint64_t seed = 1;
    /// The autopilot drives `line` of `city` with `bus`.
    bool autopilot = false;
    std::string city;
    std::string line;
    std::string bus;
    /// Where the autopilot's inputs are recorded, and a recording to play back.
    std::string record;
    std::string replay;
    /// Where the autopilot writes its one line of figures (test runs gather them).
    std::string figures;
    /// How the autopilot drives: "careful", or "human" (a person's habits
    /// drawn from the seed).
    std::string driver = "careful";
    /// The autopilot drives by the map's route line to each stop instead of
    /// planning its own way.
    bool routeLine = false;
    /// A key script played in a window instead of the autopilot
    /// (`KeyScript`): a person at the keyboard, written down.
    std::string keys;
};

/// Runs the game without a window: the start scene, then `frames` frames of
/// 1/50 s, then a one-line summary on standard output. With `autopilot` or
/// `replay` it runs those instead (AutopilotRun.h). Returns the exit code.
int RunHeadless(const HeadlessOptions& options);
