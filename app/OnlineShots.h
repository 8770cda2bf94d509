#pragma once
#include <string>

#include "scenes/FreeDrive.h"

class Engine;
class RenderSystem;
class UIView;

/// The online services' screens as a player sees them, written as PNGs into
/// `folder`, against a services server started on 127.0.0.1 for the run (a
/// save uploaded, two achievements unlocked, a score reported): the online
/// menu, the cloud save panel (and its question), the achievements screen,
/// the leaderboard, the rating popup with four stars chosen, the notice of
/// an unlock while driving, and the cloud panel and achievements offline.
/// Each is checked as the look run checks its panels. Returns 0 when every
/// picture was written and every check passed.
int RunOnlineShots(Engine& engine, FreeDrive::Parts& drive, RenderSystem& render, UIView& ui,
                   const std::string& folder);
