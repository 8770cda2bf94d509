#pragma once
#include <string>

#include "scenes/FreeDrive.h"

class Engine;
class RenderSystem;
class UIView;

/// The options popup as a player sees it, written as PNGs into `folder`:
/// every tab in every language ("options_<tab>_<language>.png"), the focus
/// the keys moved ("options_focus.png"), a key refused on the Keys page
/// ("options_keys_refused.png"), and the city with the popup closed at low
/// and at high quality ("quality_low.png", "quality_high.png"), set through
/// the graphics page's choices. Each picture of the popup is checked as the
/// UI view drew it: every picture it names there, no text spilling or
/// overlapping another. Returns 0 when all were written and every check
/// passed. With `panelsOnly` the popup's pictures have the sky alone
/// behind them (the city is drawn only for the two quality pictures), which
/// keeps the run short on a software renderer.
int RunOptionsShots(Engine& engine, FreeDrive::Parts& drive, RenderSystem& render, UIView& ui,
                    const std::string& folder, bool panelsOnly);
