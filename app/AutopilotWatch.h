#pragma once

struct FreeDriveOptions;
struct HeadlessOptions;

/// `citybus --autopilot --city C --line L [--seed N] [--bus B]` with a
/// display: the autopilot drives the line in a window, as a player would,
/// at the game's own pace, with the city drawn, the chase camera on the
/// bus and the lines' HUD and ticket desk showing what it does. It plays in
/// a data folder of its own, so the player's progress is untouched. With
/// `--screenshot DIR` it writes a picture every ten game seconds into DIR,
/// drawing the city only for them (so the run goes as fast as it can);
/// without it the run keeps to real time, stepping as many 0.02 s frames per
/// drawn frame as the clock asks, with the inputs and figures of a headless
/// run. With `--keys FILE` a key script (`KeyScript`) plays instead of the
/// autopilot, its pictures where it says.
/// Ends when the line is done (or failed) or the window closes; the exit
/// code is the headless run's (0 finished, 1 not, 2 bad arguments).
int RunAutopilotWatch(const HeadlessOptions& options, const FreeDriveOptions& play);
