/*
 * Turns pause and resume requests into hub events, and answers those events by stopping or running
 * time and toggling the overlay. The static methods start a pause or resume and may be called
 * without an overlay; the handlers do the visible part while this component is enabled. Leaving
 * for another scene skips the resume event and resets status and time scale directly.
 */
#include "core/PauseOverlay.h"

#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Button.h"

void PauseOverlay::OnEnable() {
    connections_.Connect(GameEvents::OnGamePause, this, &PauseOverlay::HandleOnGamePause);
    connections_.Connect(GameEvents::OnGameResume, this, &PauseOverlay::HandleOnGameResume);
    connections_.Connect(HudEvents::OnGoToMenuAction, this, &PauseOverlay::GoToMenu);
    connections_.Connect(HudEvents::OnRestartGameAction, this, &PauseOverlay::Restart);
    if (GameObject* exit = exitButton.Get()) {
        // Drops the listeners already on the exit button, so clicking it no longer calls them.
        if (Button* button = exit->GetComponent<Button>()) button->onClick.Clear();
    }
    resumeBinding_.Bind(resumeButton.Get(), this, &PauseOverlay::Resume);
    restartBinding_.Bind(restartButton.Get(), this, &PauseOverlay::Restart);
    menuBinding_.Bind(menuButton.Get(), this, &PauseOverlay::GoToMenu);
}

void PauseOverlay::OnDisable() {
    connections_.DisconnectAll();
    resumeBinding_.Unbind();
    restartBinding_.Unbind();
    menuBinding_.Unbind();
}

void PauseOverlay::UnpauseGame() {
    // Raises the two events only; the controller's unpauseGame is not called here, unlike in
    // ResumeTheGame.
    if (GameEvents* events = GameEvents::GetInstance()) events->GameResume();
    if (HudEvents* hud = HudEvents::GetInstance()) hud->UnpauseGame();
}

void PauseOverlay::Resume() {
    ResumeTheGame();
}

void PauseOverlay::PauseTheGame() {
    // The status check guards only pauseGame; the HUD request and the pause event are raised even
    // when the game is already paused.
    if (GameController* game = GameController::GetInstance();
        game && game->getStatus() != GameController::status::PAUSE)
        game->pauseGame();
    if (HudEvents* hud = HudEvents::GetInstance()) hud->ShowPause();
    if (GameEvents* events = GameEvents::GetInstance()) events->GamePause();
}

void PauseOverlay::ResumeTheGame() {
    if (GameEvents* events = GameEvents::GetInstance()) events->GameResume();
    if (HudEvents* hud = HudEvents::GetInstance()) hud->UnpauseGame();
    // Comes last because the resume handler sets the time scale to 1, which would otherwise
    // overwrite the controller's own 0.9.
    if (GameController* game = GameController::GetInstance()) game->unpauseGame();
}

namespace {
/// Leaving the paused city: the game starts afresh (the next city begins
/// unpaused, its clock at zero), the loading screen and the menu at full speed.
void LeaveThePause() {
    if (GameController* game = GameController::GetInstance())
        game->changeStatus(GameController::status::START);
    Time::SetTimeScale(1.0f);
}
}  // namespace

void PauseOverlay::Restart() {
    LeaveThePause();
    SceneManager::LoadScene(kRestartScene);
}

void PauseOverlay::GoToMenu() {
    LeaveThePause();
    SceneManager::LoadScene(kMenuScene);
}

void PauseOverlay::HandleOnGamePause() {
    Time::SetTimeScale(0.0f);
    if (GameObject* overlay = pauseOverlay.Get()) overlay->SetActive(true);
}

void PauseOverlay::HandleOnGameResume() {
    Time::SetTimeScale(1.0f);
    if (GameObject* overlay = pauseOverlay.Get()) overlay->SetActive(false);
}
