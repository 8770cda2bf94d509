/*
 * Signals a pause through both hubs, the HUD's first, without calling the controller itself.
 */
#include "core/ShowPausePanel.h"

#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"

void ShowPausePanel::Show() {
    if (HudEvents* hud = HudEvents::GetInstance()) hud->PauseGame();
    if (GameEvents* events = GameEvents::GetInstance()) events->GamePause();
}
