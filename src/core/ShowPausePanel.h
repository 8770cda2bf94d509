#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

/// The HUD's pause button: `Show()` asks the HUD for its pause screen
/// (`HudEvents.OnPauseGameAction`) and pauses the game (`OnGamePause`, which
/// the pause overlay answers).
class ShowPausePanel : public Component {
public:
    ObjectPtr<GameObject> panel;

    void Show();
};
