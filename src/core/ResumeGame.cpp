/*
 * Hides the pause panel and unpauses through the controller, raising no hub event itself.
 */
#include "core/ResumeGame.h"

#include "core/GameController.h"
#include "platform/runtime/GameObject.h"

void ResumeGame::OnClick() {
    if (GameObject* panel = pausePanel.Get()) panel->SetActive(false);
    if (GameController* game = GameController::GetInstance()) game->unpauseGame();
}
