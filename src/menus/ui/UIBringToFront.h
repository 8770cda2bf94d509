#pragma once
#include "platform/runtime/Component.h"

/// Moves its object to the end of its parent's children whenever it is
/// enabled, so it is drawn over its siblings (a popup opened over a panel).
class UIBringToFront : public Component {
public:
    void OnEnable() override;
};
