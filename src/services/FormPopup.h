#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class InputField;

/// The feedback form of the rating prompt (1 or 2 stars).
class FormPopup : public Component {
public:
    ObjectPtr<InputField> input;

    void Show();
    void Hide();
    /// `Rate.DontRateLater()`.
    void Later();
    /// `Rate.SendForm(input text)`.
    void Send();
};
