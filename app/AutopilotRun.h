#pragma once

struct HeadlessOptions;

/// `citybus --headless --autopilot --city C --line L [--seed N] [--bus B]
/// [--record FILE] [--frames N]`: the autopilot drives the line faster than
/// real time in a fresh data folder, printing its progress, then the result
/// screen's rows, the tasks met and the run's figures. Exit code 0 when the
/// line was finished and the bus is back at the terminal (or, with
/// `--frames`, when nothing went wrong within them), 1 with the reason
/// otherwise, 2 for a bad argument.
int RunAutopilot(const HeadlessOptions& options);

/// `citybus --headless --replay FILE [--frames N]`: builds the game the
/// recording was made in and plays its inputs back frame by frame, then
/// prints the end state (the line the autopilot prints as "end state").
int RunReplay(const HeadlessOptions& options);
