#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

/// A resume button: `OnClick()` hides `pausePanel` and resumes the game
/// (`GameController.unpauseGame`: status RUNNING, time scale 0.9).
class ResumeGame : public Component {
public:
    ObjectPtr<GameObject> pausePanel;

    void OnClick();
};
