#pragma once

class Button;
class Transform;
class UICloudButton;
class UICloudPanel;
class UIErrorPopup;
class UITwoChoiceDialog;

/// Builds the cloud save panel in the panel style: the three local slots
/// ("ON THIS COMPUTER") beside the three cloud slots ("IN THE CLOUD"), the
/// server's state, a Close button, its confirmation and processing popups;
/// the error popup and the two-choice dialog over it. The panel starts
/// hidden; a menu's button opens it through `MakeOpenButton`.
class CloudPanelPrefab {
public:
    struct Parts {
        UICloudPanel* panel = nullptr;
        UIErrorPopup* error = nullptr;
        UITwoChoiceDialog* dialog = nullptr;
    };
    /// Slot widgets on each side.
    static constexpr int kSlotsPerSide = 3;

    /// Builds everything under `canvas` (a 1280 × 720 reference canvas).
    static Parts Build(Transform& canvas);
    /// Makes `button` the panel's opener (`UICloudButton`): it opens the
    /// panel, or says the game is offline.
    static UICloudButton* MakeOpenButton(Button& button, const Parts& parts);
};
