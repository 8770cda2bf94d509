#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class InputField;
class Text;
class Toggle;

/// The online options: the services server's address (empty plays offline,
/// the default) and whether usage events may go to it (off by default; they
/// are always kept in the local file). The address is applied when the
/// player ends editing it; the status line shows what the network says.
class OnlineOptionsPanel : public Component {
public:
    ObjectPtr<InputField> addressField;
    ObjectPtr<Toggle> analyticsToggle;
    ObjectPtr<Text> statusText;

    void OnEnable() override;
    void Update() override;
    /// Stores the address typed and points the network at it.
    void ApplyAddress();
    void SetAnalytics(bool optIn);
    void Close();
};
