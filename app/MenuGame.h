#pragma once
#include <string>

#include "GameApp.h"

/// The game from its start menu in a window: the start scene with the kept
/// managers, the menu (profiles and the city map), the loading screen, the
/// city with its HUD, and back. Runs until the window closes; the
/// profiles' progress is saved on the way out. Takes the window options of
/// the free drive (size, quality, seed, server). Returns the exit code.
///
/// With `pilotCity` it is the watched run instead (`MenuShots`): in a data
/// folder of its own, the menu played through the player's inputs into
/// that city and back, a picture of each screen in `options.screenshotDir`.
int RunMenuGame(const FreeDriveOptions& options, const std::string& pilotCity = "");
