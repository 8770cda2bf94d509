#pragma once
#include "persistence/ButtonBinding.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class ConfirmPanel;
class GameUIController;
class InfoPanel;

/// The pause panel's buttons: resume; restart (asked first: the line so
/// far is lost); the settings; the keys; and back to the menu (asked first,
/// then `HudEvents.OnGoToMenuAction` for the scene flow). The menu button
/// shows only while something answers that request. On the pause panel of
/// `GameUIController`.
class PauseMenu : public Component {
public:
    static constexpr const char* kRestartQuestion =
        "Start again from the terminal? The line driven so far is lost.";
    static constexpr const char* kMenuQuestion = "Leave the city for the menu?";

    ObjectPtr<GameUIController> controller;
    ObjectPtr<ConfirmPanel> confirm;
    ObjectPtr<InfoPanel> info;
    ObjectPtr<Button> resumeButton;
    ObjectPtr<Button> restartButton;
    ObjectPtr<Button> settingsButton;
    ObjectPtr<Button> keysButton;
    ObjectPtr<Button> menuButton;

    void Resume();
    void Restart();
    void Settings();
    void Keys();
    void Menu();

    void OnEnable() override;
    void OnDisable() override;

private:
    ButtonBinding<PauseMenu> resume_;
    ButtonBinding<PauseMenu> restart_;
    ButtonBinding<PauseMenu> settings_;
    ButtonBinding<PauseMenu> keys_;
    ButtonBinding<PauseMenu> menu_;
};
