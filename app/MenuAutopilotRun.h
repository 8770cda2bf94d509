#pragma once

struct HeadlessOptions;

/// `citybus --headless --autopilot --from-menu --city C --line L [--seed N]
/// [--driver D] [--figures FILE]`: the game from its start menu, played
/// through the player's inputs in the run's data folder: a new profile
/// made on the profiles screen (or the first stored one started), the city
/// picked on the map (bought with coins when it must be and can be), the
/// loading screen, the line driven by the autopilot, then Esc and the
/// pause overlay's menu button back to the menu. Exit code 0 when the line
/// was finished and the menu reached; 1 with the reason otherwise (a city
/// the map keeps locked says why), 2 for a bad argument.
int RunAutopilotFromMenu(const HeadlessOptions& options);
