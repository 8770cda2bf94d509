#pragma once
#include <string>

#include "scenes/FreeDrive.h"

class Engine;
class RenderSystem;
class UIView;

/// How the game looks, as a player sees it, written as PNGs into `folder`:
/// the city's views (chase, in-cab, street, overview, night) and every
/// panel over the city (the lines panel, the line's HUD while driving, the
/// stop panel, the ticket desk mid-sale, both result pages). Each panel's
/// frame is checked as the UI view drew it: every picture it names must be
/// there, and no two of its texts may overlap or spill out of their boxes.
/// With `panelsOnly` the city is neither warmed up nor drawn: the panels
/// alone, as cheap as a window of any size allows.
/// Returns 0 when every picture was written and every check passed.
int RunLookShots(Engine& engine, FreeDrive::Parts& drive, RenderSystem& render, UIView& ui,
                 const std::string& folder, bool panelsOnly = false);
