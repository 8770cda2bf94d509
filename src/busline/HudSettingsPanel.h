#pragma once
#include "persistence/ButtonBinding.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class GameUIController;

/// The settings panel the pause panel opens: the choices a driver makes on
/// the way (the units of the speedometer, the graphics quality, the pads'
/// rumble: each a toggle of the settings' own toggle components), a button
/// for every other option (`HudEvents.OnShowOptionsAction`, the options
/// popup; shown only while something answers it) and Back to the pause
/// panel. On the settings panel of `GameUIController`.
class HudSettingsPanel : public Component {
public:
    ObjectPtr<GameUIController> controller;
    ObjectPtr<Button> optionsButton;
    ObjectPtr<Button> backButton;

    void Options();
    void Back();

    void OnEnable() override;
    void OnDisable() override;

private:
    ButtonBinding<HudSettingsPanel> options_;
    ButtonBinding<HudSettingsPanel> back_;
};
