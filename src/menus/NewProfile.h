#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class InputField;
class Text;

/// The profile form: when enabled the name field is cleared and focused
/// (typing goes straight into it) and `iCloudInfoText` hidden.
class NewProfile : public Component {
public:
    ObjectPtr<InputField> input;
    ObjectPtr<Text> iCloudInfoText;
    ObjectPtr<GameObject> createButton;

    void OnEnable() override;
};
