#pragma once
#include <cstdint>

/// What `citybus --headless` was asked to do.
struct HeadlessOptions {
    bool enabled = false;
    int frames = 300;
    std::uint64_t seed = 1;
};

/// Runs the game without a window: the start scene, then `frames` frames of
/// 1/50 s, then a one-line summary on standard output. Returns the exit code.
int RunHeadless(const HeadlessOptions& options);
