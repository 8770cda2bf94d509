#pragma once
#include <string>

#include "persistence/ButtonBinding.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Text;

/// The HUD's notice with a title and a few lines (the keys, what a button
/// does), closed with its OK button. On the info panel of
/// `GameUIController`.
class InfoPanel : public Component {
public:
    ObjectPtr<Text> title;
    ObjectPtr<Text> message;
    ObjectPtr<Button> okButton;

    void Tell(const std::string& heading, const std::string& text);
    void Close();

    void OnEnable() override;
    void OnDisable() override;

private:
    ButtonBinding<InfoPanel> okBinding_;
};
