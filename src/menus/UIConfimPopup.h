#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Button;
class Text;

/// The cloud save panel's question before a copy: a text and a positive
/// and a negative button with their labels.
class UIConfimPopup : public Component {
public:
    ObjectPtr<Text> text;
    ObjectPtr<Button> positiveButton;
    ObjectPtr<Text> positiveLabel;
    ObjectPtr<Button> negativeButton;
    ObjectPtr<Text> negativeLabel;

    void Show(const std::string& question);
    void Hide();
    bool IsShown() const;
};
