#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;
class UIErrorPopup;

/// Opens the cloud save panel, or, when no services server is set, the
/// error popup saying the game is offline.
class UICloudButton : public Component {
public:
    /// The cloud save panel's object.
    ObjectPtr<GameObject> cloudPanel;
    ObjectPtr<UIErrorPopup> errorPopup;

    static constexpr const char* kOfflineMessage =
        "OFFLINE: no services server is set. Set its address in the online options to keep "
        "your saves in the cloud.";

    void OnClick();
};
