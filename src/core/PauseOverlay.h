#pragma once
#include "persistence/ButtonBinding.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Button;

/// The screen laid over a paused game, with its three ways on: resume,
/// restart the city, back to the menu. On `OnGamePause` the world stops
/// (time scale 0) and `pauseOverlay` shows; on `OnGameResume` it runs at
/// time scale 1 and the overlay hides (`GameController.unpauseGame`, which
/// the resume button calls after, sets the bus game's 0.9).
///
/// The HUD's own pause panel asks for the way out through
/// `HudEvents.OnGoToMenuAction` and `OnRestartGameAction`, which this
/// answers as its buttons do. While enabled, `exitButton` (a button that
/// would leave the game) does nothing.
class PauseOverlay : public Component {
public:
    static constexpr const char* kMenuScene = "NewMenu";
    static constexpr const char* kRestartScene = "preGame";

    ObjectPtr<GameObject> pauseOverlay;
    ObjectPtr<GameObject> exitButton;
    /// The overlay's own buttons: resume, restart, menu.
    ObjectPtr<Button> resumeButton;
    ObjectPtr<Button> restartButton;
    ObjectPtr<Button> menuButton;

    void OnEnable() override;
    void OnDisable() override;

    /// Raises `OnGameResume` and `HudEvents.OnUnpauseGameAction`.
    void UnpauseGame();
    /// The resume button: `UnpauseGame`, then the game controller's
    /// `unpauseGame` (status RUNNING, time scale 0.9).
    void Resume();

    /// What the pause key does: the game controller's `pauseGame`, the HUD's
    /// pause screen (`HudEvents.OnShowPauseAction`) and `OnGamePause`, which
    /// brings up the overlay. `ResumeTheGame` does what the resume button
    /// does.
    static void PauseTheGame();
    static void ResumeTheGame();
    /// The game back to START (unpaused) at time scale 1, then the loading
    /// scene "preGame" (the city again).
    void Restart();
    /// The same, then "NewMenu".
    void GoToMenu();

    void HandleOnGamePause();
    void HandleOnGameResume();

private:
    EventConnections connections_;
    ButtonBinding<PauseOverlay> resumeBinding_;
    ButtonBinding<PauseOverlay> restartBinding_;
    ButtonBinding<PauseOverlay> menuBinding_;
};
