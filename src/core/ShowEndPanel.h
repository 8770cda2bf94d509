#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

/// A button of the lost panel: `OnClick()` shows `endPanel` and hides
/// `lostPanel`.
class ShowEndPanel : public Component {
public:
    ObjectPtr<GameObject> endPanel;
    ObjectPtr<GameObject> lostPanel;

    void OnClick();
};
