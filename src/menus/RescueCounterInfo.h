#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Text;

/// Shows how many rescue items are left ("rescue_items", "0" when missing) in
/// `counterText` (the Text on its object when unset); refreshed when enabled
/// and by the rescue button.
class RescueCounterInfo : public Component {
public:
    ObjectPtr<Text> counterText;

    void OnEnable() override { Refresh(); }
    void Refresh();
};
