#pragma once
#include "busline/HudInstruments.h"
#include "busline/HudPanels.h"
#include "busline/LinePanels.h"

class CabDashboard;
class Canvas;
class GameObject;
class UICash;

/// The driving HUD, as the HUD scene holds it: one canvas, "GameHUD", with
/// the HUD controller and its panels (`HudPanels`, `LevelHudPanels`), the
/// readouts (`HudInstruments`: line timer, stop notices, instrument
/// cluster), the cab's dashboard (`CabDashboard`), the bus lines' panels (`LinePanels`: line info,
/// satisfaction, experience, stop panel, incident notices, lines panel, result screen), the cash
/// desk and the HUD's theme. Drawn in that order, and then the modal panels (level ends, pause,
/// settings, info, confirm) over the lot.
///
/// The window's game and the autopilot's drive scene build the same HUD
/// with this one call.
class GameHud {
public:
    struct Parts {
        GameObject* root = nullptr;
        Canvas* canvas = nullptr;
        HudPanels::Parts panels;
        HudInstruments::Parts instruments;
        /// The bus's dashboard, shown in the cab's view in the cluster's place.
        CabDashboard* dashboard = nullptr;
        LinePanels::Hud lines;
        /// Null when the desk's content cannot be read.
        UICash* desk = nullptr;
    };

    /// Builds the HUD in the active scene.
    static Parts Build();
};
