#pragma once

class Button;
class ConfirmPanel;
class GameUIController;
class HudSettingsPanel;
class InfoPanel;
class PauseMenu;
class Transform;

/// Builds the HUD controller and the player's panels as UI trees on the
/// HUD's canvas, with their buttons bound: the pause button in the
/// top-right corner, and, hidden until called, the pause panel, the
/// settings panel, the info and confirm panels (each a card over a veil in
/// the middle of the screen). The level mode's panels come from
/// `LevelHudPanels`, the instruments from `HudInstruments`.
class HudPanels {
public:
    struct Parts {
        GameUIController* controller = nullptr;
        PauseMenu* pause = nullptr;
        HudSettingsPanel* settings = nullptr;
        InfoPanel* info = nullptr;
        ConfirmPanel* confirm = nullptr;
        Button* pauseButton = nullptr;
    };

    /// The controller on "GameUIController" and every panel above, the
    /// modal ones last (over the rest of the HUD).
    static Parts Build(Transform& canvas);
    /// The pause button, top right.
    static void BuildCornerButtons(Transform& canvas, Parts& parts);
    static PauseMenu& BuildPausePanel(Transform& canvas, Parts& parts);
    static HudSettingsPanel& BuildSettingsPanel(Transform& canvas, Parts& parts);
    static InfoPanel& BuildInfoPanel(Transform& canvas);
    static ConfirmPanel& BuildConfirmPanel(Transform& canvas);
};
