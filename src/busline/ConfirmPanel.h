#pragma once
#include <functional>
#include <string>

#include "persistence/ButtonBinding.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Text;

/// The HUD's yes-or-no question ("Start again from the terminal?"): `Ask`
/// shows it; Yes runs what was asked for, No does nothing; either answer
/// closes it. On the confirm panel of `GameUIController`.
class ConfirmPanel : public Component {
public:
    ObjectPtr<Text> question;
    ObjectPtr<Button> yesButton;
    ObjectPtr<Button> noButton;

    /// Shows the panel with `text`; `onYes` runs if the player agrees.
    void Ask(const std::string& text, std::function<void()> onYes);
    void Yes();
    void No();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::function<void()> onYes_;
    ButtonBinding<ConfirmPanel> yesBinding_;
    ButtonBinding<ConfirmPanel> noBinding_;
};
