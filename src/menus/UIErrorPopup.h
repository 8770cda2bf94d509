#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Button;
class Text;

/// Says what went wrong with the cloud (offline, the server unreachable, a
/// damaged save); its one button closes it.
class UIErrorPopup : public Component {
public:
    ObjectPtr<Text> text;
    ObjectPtr<Button> confirmButton;
    ObjectPtr<Text> confirmButtonLabel;

    void Show(const std::string& message);
    void Hide();
    bool IsShown() const;
};
