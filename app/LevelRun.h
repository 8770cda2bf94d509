#pragma once

struct HeadlessOptions;

/// `citybus --headless --level MODE:N [--autopilot] [--frames N] [--seed N]`:
/// enters the level in a fresh data folder, the game built as the window
/// builds it (headless renderer and audio). With `--autopilot` the level's
/// driver plays it to the end and the result is printed ("won in 48.3 s:
/// 3 stars, 1170 points"); without, `--frames` frames pass with nobody at
/// the controls and the level's state is printed. Exit code 0 when the
/// level was won (or, without the autopilot, entered), 1 with the reason
/// otherwise, 2 for a level that does not exist.
int RunLevel(const HeadlessOptions& options);
